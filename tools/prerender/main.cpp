// prerender STREAM PAGE_TEMPLATE STYLESHEET PAGE STYLESHEET_OUT: writes the
// browser program's page with its main form in it, as the program will
// show it, so that the page shows the form before the program has loaded.
//
// The form is built from its stored description (STREAM) by the component
// library itself, on a widget set that writes each control's element as the
// web widget set makes it. Its markup takes the place of the comment
// <!--form--> in PAGE_TEMPLATE, written to PAGE; the rules that place its
// elements follow STYLESHEET's own, written to STYLESHEET_OUT (the page's
// content policy allows no style attributes).

#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "components/forms/FormBuilder.h"
#include "components/platform/Resources.h"
#include "components/streaming/StreamReader.h"
#include "components/system/Exception.h"
#include "tools/prerender/MarkupWidgetSet.h"
#include "tools/prerender/StoredFormClass.h"

namespace {

constexpr std::string_view kFormPlace = "<!--form-->";

std::string FileText(const std::filesystem::path& path) {
  std::ifstream input(path, std::ios::binary);
  std::ostringstream text;
  text << input.rdbuf();
  if (!input || !text) throw Exception(path.string() + ": cannot be read");
  return text.str();
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream output(path, std::ios::binary | std::ios::trunc);
  output << text;
  output.close();
  if (!output) throw Exception(path.string() + ": cannot be written");
}

struct WrittenForm {
  std::string Markup;
  std::string Stylesheet;
};

WrittenForm WriteForm(const std::string& stream) {
  const std::vector<std::uint8_t> bytes(stream.begin(), stream.end());
  const ObjectRecord record = ReadComponentStream(bytes);
  const StoredFormClass formClass(record);
  MarkupWidgetSet widgetSet;
  StoredForm form(formClass);
  ApplyDescription(form, formClass.Info(), record);
  form.CreateHandle(widgetSet);
  return {widgetSet.Markup(), widgetSet.Stylesheet()};
}

std::string PageWithForm(std::string page, std::string_view markup) {
  const auto place = page.find(kFormPlace);
  if (place == std::string::npos || page.find(kFormPlace, place + 1) != std::string::npos) {
    throw Exception("the page's template should hold " + std::string(kFormPlace) + " once");
  }
  return page.replace(place, kFormPlace.size(), markup);
}

}  // namespace

// The tool's resource table is empty: the form comes from its file.
std::span<const platform::ResourceEntry> platform::ExecutableResources() { return {}; }

int main(int argc, char** argv) {
  if (argc != 6) {
    std::cerr << "usage: prerender STREAM PAGE_TEMPLATE STYLESHEET PAGE STYLESHEET_OUT\n";
    return 2;
  }
  try {
    const WrittenForm form = WriteForm(FileText(argv[1]));
    const std::string page = PageWithForm(FileText(argv[2]), form.Markup);
    const std::string stylesheet = FileText(argv[3]) + form.Stylesheet;
    WriteText(argv[4], page);
    WriteText(argv[5], stylesheet);
  } catch (const std::exception& error) {
    std::cerr << "prerender: " << argv[1] << ": " << error.what() << '\n';
    return 1;
  }
  return 0;
}
