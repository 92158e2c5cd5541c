#include "app/run_promises.h"

#include <array>
#include <cstddef>

#include "support/dialogue/expected_dialogue.h"

namespace test_support {
namespace {

using dialogue::Closing_Prompt;
using dialogue::Line_End;
using dialogue::Prompt;
constexpr std::string_view Label = dialogue::Result_Label;
constexpr std::string_view Report_Head = dialogue::Report_Start;
constexpr std::string_view Separator = dialogue::Report_Separator;
constexpr std::size_t Field_Width = 11;

// The dialogue writes only the factorials that fit a Natural, 0! to 12!.
constexpr std::array<unsigned, 13> Factorials = {1,     1,      2,       6,        24,        120,      720,
                                                 5040,  40320,  362880,  3628800,  39916800,  479001600};

bool Is_Name(std::string_view name) {
  if (name.empty()) return false;
  for (const char c : name) {
    if (!(c == '_' || c == '.' || (c >= 'A' && c <= 'Z'))) return false;
  }
  return true;
}

// A factorial right-aligned in the 11-character field.
bool Is_Factorial_Field(std::string_view field) {
  if (field.size() != Field_Width) return false;
  for (const unsigned value : Factorials) {
    const std::string digits = std::to_string(value);
    if (field == std::string(Field_Width - digits.size(), ' ') + digits) return true;
  }
  return false;
}

// How far the dialogue went, told by standard output alone.
enum class Dialogue_End {
  Broken,             // not the dialogue's lines in their order
  After_Prompt,       // "Enter N" alone: the input was refused
  Label_Ended,        // "N!=" and the line terminator of the shutdown: the stack ran out
  Computation_Error,  // "N!=" and the French message
  Value_Written,      // the value and the closing prompt
};

Dialogue_End End_Of_Dialogue(std::string_view out) {
  if (!out.starts_with(Prompt)) return Dialogue_End::Broken;
  out.remove_prefix(Prompt.size());
  if (out.empty()) return Dialogue_End::After_Prompt;
  if (!out.starts_with(Label)) return Dialogue_End::Broken;
  out.remove_prefix(Label.size());
  if (out == Line_End) return Dialogue_End::Label_Ended;
  if (out == std::string(dialogue::Computation_Error_Text) + std::string(Line_End)) return Dialogue_End::Computation_Error;
  if (out.size() == Field_Width + Line_End.size() + Closing_Prompt.size() && Is_Factorial_Field(out.substr(0, Field_Width)) &&
      out.substr(Field_Width) == std::string(Line_End) + std::string(Closing_Prompt)) {
    return Dialogue_End::Value_Written;
  }
  return Dialogue_End::Broken;
}

// Whether the status fits where the dialogue ended: a refused input and stack exhaustion end
// with a report, the computation error never does, the closing wait may meet the end of input.
bool Status_Fits(Dialogue_End end, int status) {
  switch (end) {
    case Dialogue_End::After_Prompt:
    case Dialogue_End::Label_Ended:
      return status == 1;
    case Dialogue_End::Computation_Error:
      return status == 0;
    case Dialogue_End::Value_Written:
      return status == 0 || status == 1;
    case Dialogue_End::Broken:
      return false;
  }
  return false;
}

}  // namespace

bool Is_One_Report(std::string_view text) {
  if (!text.starts_with(Report_Head) || !text.ends_with('\n')) return false;
  const std::string_view line = text.substr(Report_Head.size(), text.size() - Report_Head.size() - 1);
  if (line.find('\n') != std::string_view::npos) return false;
  const std::size_t separator = line.find(Separator);
  if (separator == std::string_view::npos) return false;
  return Is_Name(line.substr(0, separator)) && line.size() > separator + Separator.size();
}

std::string Broken_Promise(const Run_Transcript& run) {
  if (run.exit_status != 0 && run.exit_status != 1) return "it did not end by exit with status 0 or 1";
  if (run.exit_status == 0 && !run.stderr_bytes.empty()) return "status 0 with something on standard error";
  if (run.exit_status == 1 && !Is_One_Report(run.stderr_bytes)) {
    return "status 1 without exactly one report on standard error";
  }
  const Dialogue_End end = End_Of_Dialogue(run.stdout_bytes);
  if (end == Dialogue_End::Broken) return "standard output is not the dialogue's lines in their order";
  if (!Status_Fits(end, run.exit_status)) return "the exit status does not fit where the dialogue ended";
  if (run.both_bytes != run.stdout_bytes + run.stderr_bytes) {
    return "the streams together are not the dialogue followed by the report";
  }
  return "";
}

}  // namespace test_support
