// A test program that reads and writes string values of the registry the tests point
// QUARNEL_REGISTRY at: "get KEY NAME" prints the value (exit 2 when it is missing), "set KEY NAME
// TEXT" writes it, creating the key; "get-integer KEY NAME" and "set-integer KEY NAME NUMBER" read and
// write a number (or a flag, 0 or 1); "get-wide KEY NAME" prints a value stored as UTF-16 text in
// UTF-8; "get-binary KEY NAME" prints a binary value in hex, "cut-binary KEY NAME COUNT" keeps its
// first COUNT bytes; "hold SECONDS" holds the database's write lock that long, printing "held" once
// it has it, and writes nothing.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "platform/os/Registry.h"
#include "platform/rtl/Utf.h"

int main(int argc, char** argv) {
  try {
    qm::TRegistry registry;
    if (argc == 4 && std::strcmp(argv[1], "get") == 0) {
      if (!registry.OpenKeyReadOnly(argv[2]) || !registry.ValueExists(argv[3])) return 2;
      std::printf("%s\n", registry.ReadString(argv[3]).c_str());
      return 0;
    }
    if (argc == 4 && std::strcmp(argv[1], "get-integer") == 0) {
      if (!registry.OpenKeyReadOnly(argv[2]) || !registry.ValueExists(argv[3])) return 2;
      std::printf("%d\n", static_cast<int>(registry.ReadInteger(argv[3])));
      return 0;
    }
    if (argc == 4 && std::strcmp(argv[1], "get-wide") == 0) {
      qm::TRegValueType type;
      std::string bytes;
      if (!registry.OpenKeyReadOnly(argv[2]) || !registry.ReadRaw(argv[3], type, bytes) || bytes.size() % 2 != 0)
        return 2;
      std::u16string text;
      for (size_t i = 0; i < bytes.size(); i += 2)
        text.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                             static_cast<unsigned char>(bytes[i + 1]) << 8));
      std::printf("%s\n", qm::Utf16ToUtf8(text).c_str());
      return 0;
    }
    if (argc == 5 && std::strcmp(argv[1], "set") == 0) {
      if (!registry.OpenKey(argv[2], true)) return 1;
      registry.WriteString(argv[3], argv[4]);
      return 0;
    }
    if (argc == 5 && std::strcmp(argv[1], "set-integer") == 0) {
      if (!registry.OpenKey(argv[2], true)) return 1;
      registry.WriteInteger(argv[3], static_cast<int32_t>(std::stol(argv[4])));
      return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "hold") == 0) {
      const qm::TRegistryTransaction transaction;  // never committed: the write is rolled back
      if (!registry.OpenKey("\\Software\\QuarnelTests\\Held", true)) return 1;
      registry.WriteString("Held", "1");
      std::printf("held\n");
      std::fflush(stdout);
      ::sleep(static_cast<unsigned>(std::stoul(argv[2])));
      return 0;
    }
    const bool getBinary = argc == 4 && std::strcmp(argv[1], "get-binary") == 0;
    if (getBinary || (argc == 5 && std::strcmp(argv[1], "cut-binary") == 0)) {
      if (!registry.OpenKey(argv[2], false) || !registry.ValueExists(argv[3])) return 2;
      const int32_t size = registry.GetDataSize(argv[3]);
      std::string bytes(static_cast<size_t>(size > 0 ? size : 0), '\0');
      if (size > 0) registry.ReadBinaryData(argv[3], bytes.data(), size);
      if (getBinary) {
        for (const char byte : bytes) std::printf("%02x", static_cast<unsigned>(static_cast<uint8_t>(byte)));
        std::printf("\n");
        return 0;
      }
      const size_t keep = std::min(bytes.size(), static_cast<size_t>(std::stoul(argv[4])));
      registry.WriteBinaryData(argv[3], bytes.data(), static_cast<int32_t>(keep));
      return 0;
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "registry_tool: %s\n", error.what());
    return 1;
  }
  std::fprintf(stderr,
               "usage: registry_tool get KEY NAME | set KEY NAME TEXT | get-integer KEY NAME | set-integer KEY NAME NUMBER"
               " | get-wide KEY NAME | get-binary KEY NAME | cut-binary KEY NAME COUNT | hold SECONDS\n");
  return 1;
}
