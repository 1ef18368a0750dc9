/*
 * Prepares the window tests once per process and drains the message loop for them. SetUpWindows
 * writes each text in kSources to a numbered file in a temporary folder, compiles all of them into
 * one resource image, saves it as WindowTests.qtr and opens it after the program's own resource
 * file, then registers the frame, window and 'view' classes. Tests ask for windows by the template
 * ids that these sources define. Pump dispatches queued messages so activation and focus changes
 * settle before a test checks them.
 */
#include "WindowTestSupport.h"

#include <gtest/gtest.h>

#include "framework/core/URegistrar.h"
#include "framework/win32/LWindow.h"
#include "platform/quicktime/QTResources.h"
#include "rc/RcCompiler.h"
#include "support/TestPaths.h"
#include "support/TestSupport.h"

namespace WindowTest {

namespace {

// Each text becomes its own file; the ids inside must match the template enum in the header, since
// tests ask for windows by those ids.
const char* const kSources[] = {
    "resource 'WIND' 2000\nbounds 100 100 300 500\nkind 8\nrefcon 1\ntitle \"Plain\"\n",
    "resource 'WIND' 2001\nbounds 0 0 200 300\nkind 0\ntitle \"Alert\"\nposition 0x300A\n",
    "resource 'WIND' 2002\nbounds 0 0 200 300\nkind 0\ntitle \"Centre\"\nposition 0x280A\n",
    "resource 'WIND' 2003\nbounds 100 100 300 500\nkind 8\ntitle \"No menu\"\n",
    "resource 'WIND' 2004\nbounds 100 100 300 500\nkind 7\ntitle \"Bad\"\n",
    "resource 'WIND' 2005\nbounds 100 100 300 500\nkind 0\nrefcon 111\ntitle \"Dialog\"\n",
    "resource 'WIND' 2006\nbounds 100 600 300 800\nkind 1985\ntitle \"Tool\"\n",
    "resource 'WIND' 2007\nbounds 0 0 400 300\nkind 0\ntitle \"Tall\"\nposition 0x300A\n",
    // A window record (template 2000, regular, enabled, shown after creation, resizable,
    // maximum width -1, standard width -1) with a content view.
    "resource 'PPob' 2100\n"
    "object 'wind'\n"
    "  int16 2000\n  int16 2\n  int32 0x02C00000\n"
    "  int16 100\n  int16 80\n  int16 -1\n  int16 600\n  int16 -1\n  int16 300\n  int32 7\n"
    "begin\n"
    "  object 'view'\n"
    "    pane id 'cont' width 400 height 200 left 0 top 0 bind 1 1 1 1\n"
    "    view image 400 200\n"
    "end\n",
};

}  // namespace

void SetUpWindows() {
  static bool done = false;
  // The flag is set before any step, so after a failed ASSERT (which returns from this function)
  // later calls skip the set-up instead of repeating it.
  if (done) return;
  done = true;
  // The data folder is set before OpenProgramResourceFile is called; -1 from either opener fails
  // the set-up.
  SetProgramDataFolder(ORVANE_TEST_DATA_DIR);
  ASSERT_NE(OpenProgramResourceFile(), -1);
  const std::string folder = OrvaneTest::MakeTempDir("windows");
  std::vector<std::string> paths;
  int n = 0;
  for (const char* source : kSources) {
    // Files are named by position (0.txt, 1.txt, and so on); only the ids inside the sources
    // matter.
    paths.push_back(folder + "/" + std::to_string(n++) + ".txt");
    OrvaneTest::WriteFile(paths.back(), source);
  }
  const std::vector<UInt8> image = CompileResourceSources(paths);
  const std::string file = folder + "/WindowTests.qtr";
  OrvaneTest::WriteFile(file, std::string(image.begin(), image.end()));
  ASSERT_NE(OpenResFileAtPath(file), -1);
  RegisterFrameWindowClasses(nullptr);
  RegisterWindowClasses();
  RegisterClass<LView>('view');
}

// Twenty passes, each draining the queue until empty, give messages posted in answer to earlier
// ones further chances to be translated and dispatched.
void Pump() {
  MSG msg;
  for (int i = 0; i < 20; ++i)
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
}

}  // namespace WindowTest
