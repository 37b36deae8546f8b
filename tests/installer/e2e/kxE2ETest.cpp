/*
 * Implements the end-to-end fixture. startAs packs the installer once per test and runs it, either
 * directly or behind runner_, with its own home, temporary folder and output file. firstFrame then
 * waits for the welcome window and the first-frame log line, and launch and launchAnother chain
 * these two. installWithNextNextClose clicks through the wizard, and banner writes a two-coloured
 * image with the kx image classes that SetUpTestSuite initialises.
 */
#include "kxE2ETest.h"

#include "kxImage.h"
#include "kxImageData.h"
#include "kxImageLoader.h"
#include "kxgui.h"
#include "kximage.h"

void kxE2ETest::SetUpTestSuite() {
  kximageClassInit();
  kxguiClassInit();
}

void kxE2ETest::SetUp() {
  kxInstallerTest::SetUp();
  image_ = KX_PKG_EXE;
  // Two styles give two font files, "kestrix-14-n-x1.kff" and "kestrix-14-b-x1.kff", both added as
  // resources under fonts/kff.
  for (const char* style : {"n", "b"}) {
    const std::string name = std::string("kestrix-14-") + style + "-x1.kff";
    manifest_.resourceFiles.push_back({std::string(KX_KFF_DIR) + "/" + name, "fonts/kff", name, "", true, 0});
  }
}

testing::AssertionResult kxE2ETest::startAs(kxE2EProgram& program, const std::string& output,
                                            const std::vector<std::string>& env, bool errorsApart) {
  // packed_ stays empty until the first start of a test, so a second installer started by
  // launchAnother reuses the same packed file.
  if (packed_.empty()) {
    packed_ = pack("kxpkg");
    chmod(packed_.c_str(), 0755);
  }
  kxE2EProgram::Options options;
  // "TEMP" and "TMP" carry no '=', which unsets them as Options::env describes, so only TMPDIR
  // names a temporary folder: the test's own tmp.
  options.env = {"HOME=" + home_, "TMPDIR=" + tree_.folder("tmp"), "TEMP", "TMP"};
  // The caller's entries come last, so they can unset or replace HOME and TMPDIR.
  options.env.insert(options.env.end(), env.begin(), env.end());
  options.folder = tree_.root();
  options.output = tree_.path(output);
  if (errorsApart) options.errors = tree_.path(output + ".err");
  if (runner_.empty()) return program.start(packed_, options);
  // runner_'s first word is the program started; its other words, then the package path, are that
  // program's arguments.
  options.args = std::vector<std::string>(runner_.begin() + 1, runner_.end());
  options.args.push_back(packed_);
  return program.start(runner_.front(), options);
}

testing::AssertionResult kxE2ETest::firstFrame(kxE2EProgram& program) {
  testing::AssertionResult shown = program.findWindow("Welcome to Demo 2.1.0 installation");
  // The log line is waited for only once the window was found; otherwise the window's failure is
  // returned.
  if (shown) shown = program.waitForText("kxpkg: first frame");
  return shown;
}

testing::AssertionResult kxE2ETest::start(const std::vector<std::string>& env) {
  return startAs(program_, "kxpkg.out", env);
}

testing::AssertionResult kxE2ETest::startWithErrorsApart(const std::vector<std::string>& env) {
  return startAs(program_, "kxpkg.out", env, true);
}

testing::AssertionResult kxE2ETest::launch(const std::vector<std::string>& env) {
  testing::AssertionResult started = start(env);
  if (started) started = firstFrame(program_);
  return started;
}

void kxE2ETest::installWithNextNextClose(const std::vector<std::string>& env) {
  ASSERT_TRUE(launch(env)) << log();
  click(kNextX, kButtonsY);
  ASSERT_TRUE(waitForLog("kxpkg: page shown: kxPkgInstallPage")) << log();
  click(kNextX, kButtonsY);
  ASSERT_TRUE(waitForLog("kxpkg: Demo 2.1.0 successfully installed on your system.")) << log();
  click(kCloseX, kButtonsY);
  EXPECT_EQ(0, waitForExit()) << log();
}

testing::AssertionResult kxE2ETest::launchAnother(kxE2EProgram& other, const std::string& output) {
  testing::AssertionResult started = startAs(other, output, {});
  if (started) started = firstFrame(other);
  return started;
}

std::string kxE2ETest::windowName() const {
  std::string name;
  kxE2E_run({"xdotool", "getwindowname", program_.window()}, &name);
  while (!name.empty() && name.back() == '\n') name.pop_back();
  return name;
}

kxE2EShot kxE2ETest::screenshot(const char* suffix) const {
  kxE2EShot shot;
  EXPECT_TRUE(program_.screenshot(suffix, &shot));
  return shot;
}

std::string kxE2ETest::banner(const std::string& name, kxE2EPixel left, kxE2EPixel right) const {
  const std::string path = tree_.path(name);
  kxImage* image = kxImage_ctor(nullptr, true);
  kxImage_setDepth(image, kxImageDepth_Rgba);
  kxImageData_allocate(image->imageData, kxImageDepth_Rgba, 100, 40);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 100; ++x) {
      // Columns 0 to 49 take left and 50 to 99 take right, each with alpha 255.
      const kxE2EPixel& c = x < 50 ? left : right;
      kxImage_setPixel(image, x, y, kxUInt8(c.r), kxUInt8(c.g), kxUInt8(c.b), 255);
    }
  kxImageLoader_save(path.c_str(), image);
  kxOOP_release(image);
  return path;
}
