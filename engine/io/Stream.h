// The open/closed state that every byte stream shares.
#pragma once

class Stream {
public:
    virtual ~Stream();
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    // Runs doClose and marks the stream closed; a closed stream is left alone.
    void close();
    bool isOpen() const { return open_; }

protected:
    Stream() = default;
    virtual void doClose();
    // The last step of a concrete stream's constructor; throws when already open.
    void markOpen();
    // For destructors: closes, and swallows what doClose throws, since a destructor
    // must not let it out.
    void closeQuietly() noexcept;

private:
    bool open_ = false;
};
