// One HTTP POST of a multipart form whose whole answer body is returned as
// bytes. Every exchange with the publisher's site goes through it.
#pragma once

#include <cstddef>
#include <string>

class TransferProgress;

// How a transfer ended.
enum class TransferStatus {
    Ok,         // an answer arrived (whatever its HTTP status)
    Failed,     // connection, proxy or protocol failure (the user has been told)
    TooLarge,   // the answer passed its size cap (the user has been told)
    Cancelled,  // the user cancelled (nothing more is said)
};

class Http_POST {
public:
    virtual ~Http_POST() = default;
    // Host and port of the proxy; the credentials are used when either of
    // them is non-empty. Without a call no proxy is used at all.
    virtual void setProxy(const std::string& host, const std::string& port,
                          const std::string& login, const std::string& password) = 0;
    // Sends the request and returns the answer body (empty on failure).
    virtual std::string perform() = 0;
    // A part whose content is read from a local file when the request is sent.
    virtual void addFile(const std::string& name, const std::string& path) = 0;
    // A text part; the value is taken up to its first zero byte.
    virtual void addField(const std::string& name, const std::string& value) = 0;
    virtual bool isSent() = 0;

    // Limits and progress of the transfer (set before perform()).
    virtual void setAnswerLimit(size_t maxBytes) = 0;
    virtual void setProgress(TransferProgress* progress) = 0;
    // How the last perform() ended.
    virtual TransferStatus status() const = 0;
};
