#include "components/forms/tests/ApplicationFixture.h"

#include <fstream>
#include <iterator>
#include <utility>

#include "components/forms/tests/TestEnvironment.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kDebugLogVariable = "forms_tests_debuglog";

fs::path TestLogFile() {
  return fs::temp_directory_path() /
         ("forms_tests_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + ".log");
}

}  // namespace

void forms_tests::Raise(std::string message) { throw Exception(std::move(message)); }

void ApplicationFixture::SetUp() {
  log_ = TestLogFile();
  fs::remove(log_);
  SetTestVariable(kDebugLogVariable, log_.string());
  auto widgetSet = std::make_unique<ScriptedWidgetSet>(shown_);
  widgets_ = widgetSet.get();
  app_ = std::make_unique<TApplication>(screen_, requireDescription_, std::move(widgetSet));
  widgets_->application = app_.get();
}

void ApplicationFixture::TearDown() {
  app_.reset();
  ClearTestVariable(kDebugLogVariable);
  fs::remove(log_);
}

std::string ApplicationFixture::Log() const {
  std::ifstream file(log_, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void ApplicationFixture::Report(const std::string& message) {
  try {
    forms_tests::Raise(message);
  } catch (...) {
    app_->HandleException(nullptr);
  }
}
