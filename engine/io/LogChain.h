// Keeps the log chain (theSystemOutWriter, theSystemPrintWriter, theLogger) alive for
// every file that can reach it: each such file holds one of these objects, the first
// one made builds the chain and the last one destroyed takes it down. So the chain
// exists before any other static initialiser of those files logs, and outlives their
// static destructors.
#pragma once

class LogChainInit {
public:
    LogChainInit();
    ~LogChainInit();
    LogChainInit(const LogChainInit&) = delete;
    LogChainInit& operator=(const LogChainInit&) = delete;
};

static LogChainInit logChainInitOfThisFile;
