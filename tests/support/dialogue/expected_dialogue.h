// The program's dialogue and the form of its error report, byte for byte as the tests expect
// them: the one place they are written. The CI scripts read the texts from here too
// (`expected_text` in .ci/lib.sh), so each text stays a plain literal on a line of its own.
//
//   EXPECT_EQ(result.stdout_bytes, Program.Platform_Text(dialogue::Normal(dialogue::Field_120)));
//   EXPECT_EQ(result.stderr_bytes, dialogue::Stack_Exhausted());
#pragma once

#include <string>
#include <string_view>

namespace test_support::dialogue {

// Standard output: the prompt for N, the result's label followed by its field or the computation
// error, and the closing prompt that waits for one more line.
inline constexpr std::string_view Prompt = "Enter N\n";
inline constexpr std::string_view Result_Label = "N!=";
inline constexpr std::string_view Computation_Error_Text = "Erreur dans le calcul de la Factorielle";
inline constexpr std::string_view Closing_Prompt = "Taper une touche pour quitter\n";
// How the program ends a line; Program_Under_Test::Platform_Text makes it the platform's.
inline constexpr std::string_view Line_End = "\n";

// The result's field for N = 5: 11 characters, the value right-aligned with blanks before it.
inline constexpr std::string_view Field_120 = "        120";

// Standard error: the report of an error that nothing handled, "\nraised NAME : message\n", or
// "\nraised NAME\n" when the message is empty.
inline constexpr std::string_view Report_Start = "\nraised ";
inline constexpr std::string_view Report_Separator = " : ";

// The error that ends a descent deeper than the stack.
inline constexpr std::string_view Stack_Overflow_Name = "STORAGE_ERROR";
inline constexpr std::string_view Stack_Overflow_Message = "EXCEPTION_STACK_OVERFLOW";

// The whole output of a run that computes N!, whose result field is `field`.
inline std::string Normal(std::string_view field) {
  return std::string(Prompt) + std::string(Result_Label) + std::string(field) + std::string(Line_End) +
         std::string(Closing_Prompt);
}

// The whole output of a run whose N! does not fit: the program ends after that line.
inline std::string Computation_Error() {
  return std::string(Prompt) + std::string(Result_Label) + std::string(Computation_Error_Text) + std::string(Line_End);
}

// The output of a run that ended by an error after "N!=": the shutdown ends that line before the
// report.
inline std::string Label_Line_Ended() { return std::string(Prompt) + std::string(Result_Label) + std::string(Line_End); }

inline std::string Report(std::string_view full_name, std::string_view message) {
  std::string report = std::string(Report_Start) + std::string(full_name);
  if (!message.empty()) report += std::string(Report_Separator) + std::string(message);
  return report + std::string(Line_End);
}

inline std::string Stack_Exhausted() { return Report(Stack_Overflow_Name, Stack_Overflow_Message); }

}  // namespace test_support::dialogue
