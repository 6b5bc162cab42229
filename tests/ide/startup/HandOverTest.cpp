/*
 * Checks how a second program instance passes its files to one that is already running. The
 * fixture creates the start-up objects in this process and answers open requests, accepting a.pl
 * and refusing others, while a harness process is launched with file arguments. The requests are
 * served on the GUI thread, so the harness runs from a worker thread and the GUI thread keeps its
 * call queue moving. The tests then compare the names requested, the harness's output and whether
 * a set-up script was run.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "foundation/RunAndCapture.h"
#include "ide/StartUp.h"
#include "platform/os/GuiCallQueue.h"
#include "tests/ide/startup/StartUpFixture.h"

namespace qm {
namespace {

// This process is the running instance; the start-up harness, a real second process, is started
// with files. The harness runs the real start-up and quits once its window has shown its files.
class HandOverTest : public test::ProgramRegistryTest {
protected:
  void SetUp() override {
    ProgramRegistryTest::SetUp();
    folder_ = test::TestFolder() / "hand-over";
    std::filesystem::create_directories(folder_);
    for (const char* name : {"a.pl", "b.pl"}) test::WriteWholeFile(folder_ / name, "1;\n");
    marker_ = test::TestFolder() / "hand-over-setup-ran";
    std::filesystem::remove(marker_);
    setup_ = test::WriteScript("hand-over-setup", "echo ran >>'" + marker_.string() + "'\n");
    CreateStartUp();
    OpenChecker->SetOnOpenRequest(TOpenChecker::TOpenRequestEvent::Of<&HandOverTest::OpenRequest>(this));
  }
  void TearDown() override {
    FreeStartUp();
    SecondInstance = false;
  }

  void OpenRequest(TObject*, const std::string& fileName, bool& accept) {
    requested_.push_back(fileName);
    // A refused file is left to the second instance, which must then open it in its own window.
    accept = fileName.ends_with("/a.pl");
  }

  // Runs the harness to its end while this process answers its requests on the GUI thread.
  int RunHarness(const std::vector<std::string>& arguments, std::string& output) {
    std::vector<std::string> command{"env", "QM_HARNESS_QUIT_WHEN_SHOWN=1", "QM_HARNESS_SETUP_PROGRAM=" + setup_.string(),
                                     QM_STARTUP_HARNESS};
    command.insert(command.end(), arguments.begin(), arguments.end());
    // Stays -1 when the output holds no "exit" line, so a harness that could not be run does not
    // pass for status 0.
    int status = -1;
    bool done = false;
    // RunAndCapture blocks until the harness ends, and the harness waits for answers from this
    // process; on the GUI thread the two would wait for each other.
    std::thread runner([&] {
      // The harness starts in the files' folder; its exit status travels in a last line.
      std::vector<std::string> shell{"sh", "-c", "cd \"$1\" && shift && \"$@\"; echo \"exit $?\"", "sh",
                                     folder_.string()};
      shell.insert(shell.end(), command.begin(), command.end());
      std::string captured;
      RunAndCapture(shell, {}, captured, -1);
      // The last match is taken because the program's own output might contain the word too. From
      // "exit 0" the number starts five characters on, and the line is then cut from the text.
      const size_t last = captured.rfind("exit ");
      if (last != std::string::npos) {
        status = std::stoi(captured.substr(last + 5));
        captured.erase(last);
      }
      output = captured;
      // Queued after status and output are written, so done changes on the GUI thread, and the
      // loop below leaves only once both are ready.
      GuiCallQueue().Queue([&] { done = true; });
    });
    while (!done) {
      GuiCallQueue().ProcessPending();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    runner.join();
    return status;
  }

  std::filesystem::path folder_;
  std::filesystem::path marker_;
  std::filesystem::path setup_;
  std::vector<std::string> requested_;
};

TEST_F(HandOverTest, ASecondInstanceOpensTheFilesTheFirstRefusedAndSkipsTheCheck) {
  std::string output;
  // b.pl is passed as a bare name, which works because the shell has changed into the files'
  // folder.
  EXPECT_EQ(RunHarness({(folder_ / "a.pl").string(), "b.pl"}, output), 0) << output;
  EXPECT_EQ(requested_, (std::vector<std::string>{(folder_ / "a.pl").string(), (folder_ / "b.pl").string()}))
      << "relative names go over as full paths";
  EXPECT_NE(output.find("shown " + (folder_ / "b.pl").string() + "\n"), std::string::npos) << output;
  EXPECT_EQ(output.find("shown " + (folder_ / "a.pl").string()), std::string::npos) << output;
  EXPECT_FALSE(std::filesystem::exists(marker_)) << "a second instance skips the environment check";
}

TEST_F(HandOverTest, ASecondInstanceWhoseFilesWereAllAcceptedEndsWithoutAWindow) {
  std::string output;
  EXPECT_EQ(RunHarness({(folder_ / "a.pl").string()}, output), 0) << output;
  EXPECT_EQ(requested_, std::vector<std::string>{(folder_ / "a.pl").string()});
  // With a.pl accepted by this process nothing is left to show, so the harness must end with
  // status 0 without printing a "shown" line.
  EXPECT_EQ(output.find("shown"), std::string::npos) << output;
}

}  // namespace
}  // namespace qm
