/*
 * Holds the values of the last run and writes its output file. A short or throwing write only sets
 * a flag, which stops further writing until CloseRunOutputFile reports the loss once and clears
 * it.
 */
#include "ide/commands/RunValues.h"

#include "ide/commands/DebugCommandTexts.h"
#include "ide/windows/AppMessageBox.h"
#include "platform/rtl/Exception.h"

namespace qm {

uint8_t RunInputKind = 0;
uint8_t RunOutputKind = 0;
std::string RunRequestData;
std::string RunBrowserScript;
std::unique_ptr<TFileStream> RunOutputStream;
std::unique_ptr<TWorkStream> RunBrowserBuffer;
std::string RunCGIURL;
std::string RunCGIFrame;

namespace {
bool outputLost = false;
}  // namespace

void WriteRunOutputFile(const char* data, int64_t count) {
  if (!RunOutputStream || !data || count <= 0 || outputLost) return;
  try {
    if (RunOutputStream->Write(data, count) != count) outputLost = true;
  } catch (const std::exception&) {
    outputLost = true;
  }
}

void CloseRunOutputFile() {
  // Taking the stream over first leaves RunOutputStream null while the message box is open.
  std::unique_ptr<TFileStream> stream = std::move(RunOutputStream);
  if (!stream) return;
  try {
    stream->Flush();
  } catch (const std::exception&) {
    outputLost = true;
  }
  const std::string name = stream->FileName().string();
  stream.reset();
  if (outputLost) AppMessageBox(Format(kTextOutputFileWriteFailed, name), MB_ICONERROR);
  outputLost = false;
}

}  // namespace qm
