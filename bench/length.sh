# The length figure of bench/run, which sources this file: how the cost of the two input loops grows
# with the length of the input. The skip of blanks before N (L blanks, then 5 and an empty line)
# and the closing Skip_Line of N's line (5, then L other characters, then an empty line), at each
# length of length_points, from a regular file and through a pipe, each timed against the C loops
# of floors/long_input.c that read with getc and with getc_unlocked. It uses bench/run's state
# (work_dir, build_dir, floors, quimbel, compiler, cc) and its helpers (time_pair, record...).

readonly length_points=(1000000 10000000 100000000)
readonly length_timed_from=10000000   # the targets hold from this length up
readonly length_getc_target=1.0
readonly length_unlocked_target=2.0
readonly length_rss_target_kib=1953   # 2 MB
length_rounds=3
length_runs=5

# Builds the two C loops into the floors' folder.
build_length_floors() {
  local read
  for read in getc getc_unlocked; do
    quietly "$cc" -O2 -std=c11 -Wall -Wextra -DREAD="$read" -o "$floors/long_input_$read" "$bench_dir/floors/long_input.c"
  done
}

# The input of an operation at a length, made once: skip (L blanks, 5, LF, LF) or skip_line (5, L
# times x, LF, LF).
length_input() {
  local operation=$1 length=$2 file="$work_dir/$1-$2"
  if [[ ! -f $file ]]; then
    case $operation in
      skip) { head -c "$length" /dev/zero | tr '\0' ' '; printf '5\n\n'; } >"$file" ;;
      skip_line) { printf 5; head -c "$length" /dev/zero | tr '\0' x; printf '\n\n'; } >"$file" ;;
    esac
  fi
  echo "$file"
}

# Whether quimbel gives the dialogue of N = 5 on an input, as it does on "5" and an empty line.
gives_the_dialogue_of_5() {
  local expected
  run_once "$quimbel" "$(input_for 5)"
  expected=$(cat "$work_dir/stdout"; echo x)
  run_once "$quimbel" "$1"
  ((last_status == 0)) && [[ ! -s $work_dir/stderr && $(cat "$work_dir/stdout"; echo x) == "$expected" ]]
}

# 100000000 -> 10^8
power_of_ten() {
  awk -v n="$1" 'BEGIN { printf "10^%d", log(n) / log(10) + 0.5 }'
}

ns_per_character() {
  awk -v ns="$1" -v n="$2" 'BEGIN { printf "%.2f", ns / n }'
}

# Times quimbel against one of the C loops on an input, records the ratio (with its target from
# length_timed_from up) and prints the medians per character; sets pair_quimbel_ns and pair_floor_ns.
pair_quimbel_ns=""
pair_floor_ns=""
pair_rss_kib=""
time_length_pair() {
  local name=$1 input=$2 floor=$3 length=$4 target=$5
  time_pair "$input" 0 "$floor" 0 "$length_runs" "$length_rounds" >/dev/null || die "the timer failed: $name"
  ((length >= length_timed_from)) || target=-
  record_ratio "$name" "$target"
  echo "  $(ns_per_character "$median_quimbel" "$length") against $(ns_per_character "$median_floor" "$length") ns a character"
  pair_quimbel_ns=$median_quimbel pair_floor_ns=$median_floor pair_rss_kib=$rss_quimbel
}

# Every point: both operations, both sources, both floors; writes length-CXX.dat and draws it.
measure_length() {
  echo
  echo "== length: the skip and Skip_Line over long input against C loops with getc and getc_unlocked ($length_rounds rounds of $length_runs runs)"
  build_length_floors
  local data="$build_dir/length-$(basename "$compiler").dat" length operation source input label rss
  printf '# length operation source q_getc_pair_ns getc_ns q_unlocked_pair_ns unlocked_ns q_rss_kib\n' >"$data"
  for length in "${length_points[@]}"; do
    rss=0
    for operation in skip skip_line; do
      input=$(length_input "$operation" "$length")
      if ! gives_the_dialogue_of_5 "$input"; then
        record_unmeasured "$operation, $(power_of_ten "$length")" "-" "quimbel does not give N = 5's dialogue"
        continue
      fi
      for source in file pipe; do
        label="$operation, $(power_of_ten "$length"), $source"
        [[ $source == file ]] || input="|$(length_input "$operation" "$length")"
        time_length_pair "$label vs getc" "$input" "$floors/long_input_getc" "$length" "$length_getc_target"
        local with_getc=("$pair_quimbel_ns" "$pair_floor_ns")
        if ((pair_rss_kib > rss)); then rss=$pair_rss_kib; fi
        time_length_pair "$label vs getc_unlocked" "$input" "$floors/long_input_getc_unlocked" "$length" "$length_unlocked_target"
        if ((pair_rss_kib > rss)); then rss=$pair_rss_kib; fi
        echo "$length $operation $source ${with_getc[*]} $pair_quimbel_ns $pair_floor_ns $pair_rss_kib" >>"$data"
      done
    done
    rss_quimbel=$rss
    record_rss "peak RSS, $(power_of_ten "$length")" "$length_rss_target_kib"
  done
  draw_length "$data" "$bench_dir/length-$(basename "$compiler").svg"
}

# Draws the time per character against the length, one panel per operation: quimbel (its runs in
# the pair with getc) and the two C loops, from a file (solid) and through a pipe (dashed).
draw_length() {
  local data=$1 svg=$2 operation source
  have_gnuplot || return 0
  # One file of points a line drawn: length, quimbel, getc loop, getc_unlocked loop (ns a character).
  for operation in skip skip_line; do
    for source in file pipe; do
      awk -v o="$operation" -v s="$source" '$2 == o && $3 == s { print $1, $4 / $1, $5 / $1, $7 / $1 }' \
        "$data" >"$data.$operation.$source"
    done
  done
  gnuplot <<GNUPLOT
# No enhanced text: the underscores of Skip_Line and getc_unlocked are shown as they are.
set terminal svg size 1040,720 dynamic noenhanced font "sans,11" background rgb "white"
set output "$svg"
set multiplot layout 2,1 title "quimbel ($(basename "$compiler")) against C loops over long input"
set logscale x
set xtics ("10^6" 1e6, "10^7" 1e7, "10^8" 1e8)
set xrange [7e5:1.4e8]
set yrange [0:*]
set grid ytics
set key outside right top vertical font ",10"
set ylabel "ns per character"
set xlabel "characters in the run of blanks, or in the line"
do for [operation in "skip skip_line"] {
  set title (operation eq "skip" ? "the skip of blanks before N" : "the closing Skip_Line of N's line")
  file = "$data." . operation . ".file"
  pipe = "$data." . operation . ".pipe"
  plot file using 1:2 with linespoints lw 2 lc rgb "#c0392b" title "quimbel, file", \
       pipe using 1:2 with linespoints lw 2 dt 2 lc rgb "#c0392b" title "quimbel, pipe", \
       file using 1:3 with linespoints lw 2 lc rgb "#2471a3" title "getc loop, file", \
       pipe using 1:3 with linespoints lw 2 dt 2 lc rgb "#2471a3" title "getc loop, pipe", \
       file using 1:4 with linespoints lw 2 lc rgb "#239b56" title "getc_unlocked loop, file", \
       pipe using 1:4 with linespoints lw 2 dt 2 lc rgb "#239b56" title "getc_unlocked loop, pipe"
}
unset multiplot
GNUPLOT
  echo "drew $svg"
}
