// Raw request bytes sent to an instance's socket, for the instance-list tests and its fuzz target.
#pragma once

#include <cstdint>
#include <string>

namespace qm::test {

struct TRawAnswer {
  bool answered = false;  // false: the connection closed without an answer
  int32_t result = 0;
};

// Sends bytes to the socket as they are, ends the sending side and reads an answer if one comes.
TRawAnswer SendRawBytes(const std::string& socketName, const std::string& bytes);
// A request frame of the instance list: kind, message and a payload size that need not match.
std::string Frame(uint32_t kind, int32_t message, uint32_t payloadSize, const std::string& payload);
inline constexpr uint32_t kUserMessageFrame = 2;

}  // namespace qm::test
