// The system clipboard while a window is open is the desktop's: text copied through the clipboard
// manager is read by another program (xclip), text another program put there is pasted, and once
// the window has closed the in-process store holds the clipboard again.
#include <GLFW/glfw3.h>
#include <fcntl.h>
#include <signal.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "kxClipBoardManager.h"
#include "kxGLTest.h"
#include "kxGuiManager.h"
#include "kxOSWindow.h"
#include "kxString.h"
#include "kxSysClipboard.h"
#include "kxTestHangLimit.h"
#include "kxWidget.h"
#include "kxapp.h"
#include "kxclipboard.h"
#include "kxgui.h"

extern char** environ;

namespace {

// Runs the shell command to its end while the window answers the desktop's requests (a program
// that reads our clipboard asks this process for it); what the command printed. Fails the test
// when the command cannot run, fails, or has not ended at the hang limit (it is then ended).
std::string runServing(const std::string& command) {
  int out[2];
  if (pipe(out) != 0) {
    ADD_FAILURE() << "no pipe";
    return "";
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  const char* argv[] = {"sh", "-c", command.c_str(), nullptr};
  pid_t pid = 0;
  int spawned = posix_spawnp(&pid, "sh", &actions, nullptr, const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  fcntl(out[0], F_SETFL, O_NONBLOCK);
  std::string text;
  int status = -1;
  const double deadline = glfwGetTime() + kxTestHangLimit.count();
  while (spawned == 0 && glfwGetTime() < deadline) {
    glfwWaitEventsTimeout(0.01);
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
    if (waitpid(pid, &status, WNOHANG) == pid) {
      pid = 0;
      break;
    }
  }
  if (spawned == 0 && pid != 0) {  // still running: it is ours to end
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  close(out[0]);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
  return text;
}

std::string pasted() {
  kxString* text = kxString_ctor(nullptr, true);
  std::string result = kxClipBoardManager_paste(text, "kxString") ? kxString_get(text) : "(nothing)";
  kxOOP_release(text);
  return result;
}

void copy(const char* text) { EXPECT_TRUE(kxClipBoardManager_copy(kxString_newString(text), "kxString")); }

TEST(OSClipboard, WhileAWindowIsOpenTextMovesBetweenThisProgramAndOthers) {
  if (std::system("command -v xclip >/dev/null") != 0) GTEST_SKIP() << "xclip is not installed";
  kxappClassInit();
  kxclipboardClassInit();
  kxclipboardMain();
  kxguiClassInit();
  kxGuiManager* manager = kxGuiManager_ctor(nullptr, true);
  ASSERT_TRUE(kxGuiManager_init(manager, 0, 0, 200, 100, 0));

  copy("Hello, world! 1+1=2; (ok)");
  EXPECT_EQ(runServing("xclip -o -selection clipboard"), "Hello, world! 1+1=2; (ok)");

  ASSERT_EQ(std::system("printf 'from another program, caf\\303\\251' | xclip -i -selection clipboard >/dev/null 2>&1"), 0);
  // xclip takes the clipboard in a process of its own, which may still be starting as the command ends.
  const std::string other = "from another program, caf\u00e9";
  std::string text;
  for (double end = glfwGetTime() + 10; (text = pasted()) != other && glfwGetTime() < end;) glfwWaitEventsTimeout(0.01);
  EXPECT_EQ(text, other);
  copy("ours again");  // the other program hands the clipboard back and ends
  EXPECT_EQ(runServing("xclip -o -selection clipboard"), "ours again");

  kxOSWindow_quit(manager);
  kxSysClipboard_clear();
  EXPECT_FALSE(kxSysClipboard_hasText());  // the in-process store, empty, not the desktop's text
  copy("inside");
  EXPECT_EQ(pasted(), "inside");
  kxSysClipboard_clear();
  kxOOP_release(manager);
  if (GLFWwindow* shared = kxGLTest::window()) glfwMakeContextCurrent(shared);
}

}  // namespace
