/*
 * Builds the checks the vendor screens make and the error-box lines they show.
 * new_vendor_code_problem tests the code's shape first, then the vendor file, then the directory.
 * listed_code_problem rejects a stored code that cannot name a directory. still_picked rereads a
 * picked record, so a later write or removal lands only on the same vendor; the remaining
 * functions only format lines.
 */
#include "screens/vendor_checks.hpp"

#include "catalogue/vendor_code.hpp"
#include "catalogue/vendor_create.hpp"
#include "platform/text.hpp"

namespace screens {

namespace {

std::string quoted(std::string_view code) { return "\"" + std::string(code) + "\""; }

}  // namespace

std::optional<std::vector<std::string>> new_vendor_code_problem(std::string_view korvdir,
                                                                std::string_view code) {
  const std::string shown = quoted(code);
  // The shape checks run before any lookup, so find_vendor and vendor_dir_state are reached only
  // with a code that can name a directory.
  switch (catalogue::vendor_code_fault(code)) {
    case catalogue::CodeFault::None: break;
    case catalogue::CodeFault::Empty: return std::vector<std::string>{"Enter a vendor code."};
    case catalogue::CodeFault::TooLong:
      return std::vector<std::string>{"The vendor code " + shown, "is longer than 8 characters."};
    case catalogue::CodeFault::BadCharacter:
      return std::vector<std::string>{"The vendor code " + shown, "is not a valid directory name.",
                                      "Use letters, digits and ! # $ % & ' ( ) - @ ^ _ { } ~"};
    case catalogue::CodeFault::DeviceName:
      return std::vector<std::string>{"The vendor code " + shown, "is a device name."};
  }
  // These messages quote the upper-cased code, the form save_new_vendor stores and makes the
  // directory with, while the shape messages above quote the code as typed.
  if (catalogue::find_vendor(korvdir, code))
    return std::vector<std::string>{"The vendor code " + quoted(platform::upcase(code)),
                                    "is already listed."};
  // Only Incomplete refuses: Missing leaves the directory to be made, and a complete one is taken
  // over.
  if (catalogue::vendor_dir_state(korvdir, platform::upcase(code)) ==
      catalogue::VendorDirState::Incomplete)
    return std::vector<std::string>{"A file or directory " + quoted(platform::upcase(code)),
                                    "is in the way: it holds no complete catalogue."};
  return std::nullopt;
}

std::vector<std::string> vendor_dir_failure(std::string_view code, const platform::RuntimeError& e) {
  return {"The directory for the vendor code " + quoted(code), "cannot be made:", e.what()};
}

std::optional<std::vector<std::string>> listed_code_problem(std::string_view code) {
  if (catalogue::valid_vendor_code(code)) return std::nullopt;
  return std::vector<std::string>{"The vendor code " + quoted(code), "is not a valid directory name,",
                                  "so this vendor cannot be selected or edited."};
}

std::optional<catalogue::vendors> still_picked(const catalogue::VendorFile& file,
                                               const PickedVendor& picked) {
  // Number 0 is refused just as the pick list refuses entry 0; a number at or past the count means
  // the file has shrunk since the pick.
  if (picked.number == 0 || picked.number >= file.count()) return std::nullopt;
  catalogue::vendors now = file.read(picked.number);
  if (!now.is_vendor() || now.vendor_code != picked.record.vendor_code ||
      now.encrypt_code != picked.record.encrypt_code)
    return std::nullopt;
  return now;
}

std::vector<std::string> vendor_moved_lines(std::string_view code) {
  return {"The vendor file was changed meanwhile:", "the vendor " + quoted(code) + " is no longer",
          "where it was picked. Nothing was changed."};
}

}  // namespace screens
