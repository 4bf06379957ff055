#pragma once

#include <QtGlobal>

namespace norva {

// What an FTP connection reports while its blocking calls run.
enum class TransferEvent {
    Connecting,        // a socket is about to connect
    Connected,         // logged in, about to send the request
    RequestSent,       // bytes of a command sent
    ResponseReceived,  // bytes of a server reply received
    DataReceived,      // bytes of a file received
    RequestComplete,   // a request finished successfully
    Closing,           // the connection is being closed
    Closed,            // the connection and all its sockets are closed
    Waiting,           // a transfer waits for the network: the caller's windows may run meanwhile
};

class TransferObserver {
public:
    virtual ~TransferObserver() = default;
    // bytes is 0 for events that carry no byte count.
    virtual void transferEvent(TransferEvent event, qint64 bytes) = 0;
};

}  // namespace norva
