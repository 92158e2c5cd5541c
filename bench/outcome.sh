# What a run of quimbel did, for the scripts of bench/ that source this file. They set work_dir (a
# directory of their own), quimbel (the program) and run_timeout (seconds allowed to one run).

# The dialogue's texts, as the tests expect them.
# shellcheck source=tests/support/dialogue/expected_dialogue.sh
source "$(dirname "${BASH_SOURCE[0]}")/../tests/support/dialogue/expected_dialogue.sh"
expected_texts=$(expected_text Prompt Result_Label)
printf -v dialogue_head '%b' "$expected_texts"
expected_texts=$(expected_text Line_End Closing_Prompt)
printf -v dialogue_tail '%b' "$expected_texts"
expected_texts=$(expected_text Computation_Error_Text Line_End)
printf -v computation_error_line '%b' "$expected_texts"
expected_texts=$(expected_text Line_End)
printf -v line_end '%b' "$expected_texts"
expected_texts=$(expected_text Report_Start Stack_Overflow_Name Report_Separator Stack_Overflow_Message Line_End)
printf -v stack_overflow_report '%b' "$expected_texts"
unset expected_texts

# Writes the standard input for quimbel with a given N: the line holding N, then the line that the
# closing prompt waits for.
input_for() {
  local file="$work_dir/input-$1"
  [[ -f $file ]] || printf '%s\n\n' "$1" >"$file"
  echo "$file"
}

# Runs one program on an input; leaves its output in $work_dir/stdout and $work_dir/stderr and its
# status in last_status.
last_status=0
run_once() {
  local input=$2
  last_status=0
  timeout "$run_timeout" "$1" <"$input" >"$work_dir/stdout" 2>"$work_dir/stderr" || last_status=$?
}

# What quimbel did with N: value-V (N! = V written in its field and the closing prompt, such as
# value-120 for N = 5), computation-error, storage-error, or a description of anything else.
quimbel_outcome() {
  run_once "$quimbel" "$(input_for "$1")"
  local out err field
  out=$(cat "$work_dir/stdout"; echo x)
  err=$(cat "$work_dir/stderr"; echo x)
  field=${out#"$dialogue_head"}
  field=${field%"${dialogue_tail}x"}
  if ((last_status == 0)) && [[ $err == x && $out == "$dialogue_head${computation_error_line}x" ]]; then
    echo computation-error
  elif ((last_status == 1)) && [[ $out == "$dialogue_head${line_end}x" && $err == "${stack_overflow_report}x" ]]; then
    echo storage-error
  elif ((last_status == 0)) && [[ $err == x && ${#field} == 11 && $field =~ ^\ *[0-9]+$ &&
    $out == "$dialogue_head$field${dialogue_tail}x" ]]; then
    echo "value-${field##* }"
  else
    echo "status $last_status, stdout \"$(one_line "$work_dir/stdout")\", stderr \"$(one_line "$work_dir/stderr")\""
  fi
}

# A file's text on one line, its line ends shown as "|", cut at 60 characters.
one_line() {
  local text
  text=$(head -c 200 "$1" | tr '\n' '|')
  ((${#text} <= 60)) || text="${text:0:57}..."
  echo "$text"
}
