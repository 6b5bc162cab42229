// A TCP stream socket of the debug connection: blocking receive, whole sends, and a close that
// any thread may call while another is blocked on the socket.
#pragma once

#include <mutex>
#include <string>

#include "platform/rtl/Method.h"
#include "platform/rtl/Object.h"

namespace qm {

class TReDizodSocket : public TObject {
public:
  // Takes ownership of handle; -1 for none.
  explicit TReDizodSocket(int handle = -1);
  // Closes the socket without raising OnClose: its receivers may be gone by now.
  ~TReDizodSocket() override;
  // Deleted so that one socket is closed once.
  TReDizodSocket(const TReDizodSocket&) = delete;
  TReDizodSocket& operator=(const TReDizodSocket&) = delete;

  int Handle() const;
  bool IsOpen() const { return Handle() >= 0; }

  // Shuts the connection down, so that a receive, send or accept blocked in another thread
  // returns, and forgets the handle; then raises OnClose. A closed socket does nothing. The
  // descriptor itself is freed once no call uses it, so its number cannot be reused under one.
  void Close();
  // Forgets the handle without closing it and returns it (-1 when there is none).
  int Detach();

  // One blocking receive of up to length bytes: their count, 0 when the peer has closed the
  // connection (or there is no socket), -1 on an error, which is reported and closes the socket.
  // A length of -1 asks instead how many bytes can be read at once, without consuming them.
  int Receive(void* buffer, int length);
  // Sends every byte, however many calls it takes: length, or -1 on an error, which is reported
  // and closes the socket; 0 when there is no socket. Never raises SIGPIPE.
  int Send(const void* buffer, int length);

  // Makes the error message from errno code and the call's name, then raises OnError.
  void ReportError(int code, const char* apiName);
  std::string LastError() const;
  void SetLastError(std::string text);

  TMethod<void(TObject* sender)> OnClose;
  TMethod<void(TObject* sender)> OnError;

protected:
  // The handle for one call, or -1; every successful Acquire is paired with Release.
  int Acquire();
  void Release();
  // Takes a new handle, for the listening socket; the current one must be closed.
  void Attach(int handle);

private:
  bool CloseHandle();
  bool FailedCall(int code, const char* apiName);

  mutable std::mutex mutex_;
  int handle_ = -1;
  int users_ = 0;            // calls in progress on handle_ or on a closed descriptor
  int closePending_ = -1;    // closed while in use: freed by the last Release
  std::string lastError_;
};

}  // namespace qm
