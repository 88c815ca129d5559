// The program's main function: the engine's whole life.
#pragma once

int applicationMain(int argc, char** argv);
