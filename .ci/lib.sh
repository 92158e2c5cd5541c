# Shell helpers shared by the CI scripts. Source it after naming the script:
#
#   ci_name=flags-stage
#   source "$(dirname "$0")/lib.sh"
#   stage "building"; install_missing cmake g++; ok "built"; fail "no program"
#
# It turns on strict mode and reports the failing line of any command that fails. .ci/run, whose
# stages are the other scripts, also sets ci_runner=1: its headings then carry no name, and a
# failing stage, which has said what failed, is not reported a second time.
set -euo pipefail

: "${ci_name:?ci_name must name the script before lib.sh is sourced}"
ci_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

stage() {
  if [[ -n ${ci_runner:-} ]]; then
    printf '\n==== %s ====\n' "$*"
  else
    printf '\n==== %s: %s ====\n' "$ci_name" "$*"
  fi
}

# The stages' times, for .ci/run's table: a title, whole seconds and the processor time of its
# processes (seconds on all cores together) per row, in the order they ended; "beside" marks a
# stage that ran beside others, whose time overlaps theirs.
stage_titles=() stage_seconds=() stage_cpu=() stage_beside=()
ci_started=$EPOCHSECONDS

# The processor time, in seconds, of the processes that this shell has started and waited for
# (and of theirs, as each waited for its own): the kernel's cutime and cstime of this process, in
# cpu_seconds (set here, not printed: a command substitution would read its own subshell's).
clock_ticks=$(getconf CLK_TCK)
children_cpu() {
  local stat fields
  read -r stat </proc/$BASHPID/stat
  # After the command's name in parentheses: state is field 3, cutime 16 and cstime 17.
  read -ra fields <<<"${stat##*) }"
  cpu_seconds=$(((fields[13] + fields[14]) / clock_ticks))
}

# timed TITLE COMMAND...: runs COMMAND under the heading TITLE and prints how long it took.
# COMMAND is a program, or a function that ends with the command whose status it gives (errexit
# does not reach into a function here: chain its commands with &&).
timed() {
  local title=$1 started=$EPOCHSECONDS cpu status=0
  children_cpu
  cpu=$cpu_seconds
  shift
  stage "$title"
  "$@" || status=$?
  children_cpu
  record_time "$title" $((EPOCHSECONDS - started)) $((cpu_seconds - cpu)) ""
  return "$status"
}

record_time() {
  stage_titles+=("$1") stage_seconds+=("$2") stage_cpu+=("$3") stage_beside+=("$4")
  printf '%s: %s took %s (processor time %s)\n' "$ci_name" "$1" "$(minutes "$2")" "$(minutes "$3")"
}

minutes() { printf '%d:%02d' $(($1 / 60)) $(($1 % 60)); }

# side_by_side TITLE COMMAND ... -- TITLE COMMAND ...: runs the commands at once, each with its
# output in a log of its own, and shows each log under its heading, in the order given, once that
# command has ended, with its own time. Fails, once all have ended, if any failed.
side_by_side() {
  local logs titles=() pids=() i status=0
  logs=$(mktemp -d)
  while (($#)); do
    i=${#titles[@]}
    titles+=("$1")
    shift
    local command=()
    while (($#)) && [[ $1 != -- ]]; do command+=("$1"); shift; done
    (($#)) && shift
    (
      started=$EPOCHSECONDS
      children_cpu
      cpu=$cpu_seconds
      "${command[@]}" && status=0 || status=$?
      children_cpu
      echo $((EPOCHSECONDS - started)) $((cpu_seconds - cpu)) >"$logs/$i.times"
      exit "$status"
    ) >"$logs/$i" 2>&1 </dev/null &
    pids+=($!)
  done
  printf '\n==== side by side: %s ====\n' "$(printf '%s; ' "${titles[@]}" | sed 's/; $//')"
  for i in "${!titles[@]}"; do
    local failed=false
    wait "${pids[$i]}" || failed=true
    stage "${titles[$i]}"
    cat "$logs/$i"
    local times
    read -ra times <"$logs/$i.times"
    record_time "${titles[$i]}" "${times[0]}" "${times[1]}" beside
    if $failed; then
      printf '%s: FAILED: %s\n' "$ci_name" "${titles[$i]}" >&2
      status=1
    fi
  done
  rm -rf "$logs"
  return "$status"
}

# at_once LIMIT FUNCTION ITEM...: FUNCTION ITEM for every item, LIMIT at a time, each in a
# subshell of its own (errexit on) with its output in a log; the logs are shown in the items'
# order, each as soon as its run and those before it have ended. Sets the array failed_items to
# the items whose run failed.
at_once() {
  local limit=$1 function=$2
  shift 2
  local items=("$@") logs i running=0 shown=0
  failed_items=()
  logs=$(mktemp -d)
  for i in "${!items[@]}"; do
    while ((running >= limit)); do
      wait -n || true
      running=$((running - 1))
      show_ended
    done
    at_once_item "$function" "${items[$i]}" "$logs/$i" &
    running=$((running + 1))
  done
  while ((running > 0)); do
    wait -n || true
    running=$((running - 1))
    show_ended
  done
  rm -rf "$logs"
}

# One item's run: its output, then its status in a file of its own.
at_once_item() {
  set +e
  (
    set -e
    "$1" "$2"
  ) >"$3" 2>&1 </dev/null
  echo $? >"$3.ended"
  mv "$3.ended" "$3.status"
}

# The logs of at_once's runs that have ended, from the first not shown yet up to one still running.
show_ended() {
  while ((shown < ${#items[@]})) && [[ -f $logs/$shown.status ]]; do
    cat "$logs/$shown"
    (($(cat "$logs/$shown.status") == 0)) || failed_items+=("${items[$shown]}")
    shown=$((shown + 1))
  done
}

# The table of the stages' times and processor times, and the whole run's.
stage_table() {
  local i width=9
  for i in "${!stage_titles[@]}"; do ((${#stage_titles[$i]} <= width)) || width=${#stage_titles[$i]}; done
  printf '\n%-*s  %6s  %9s\n' "$width" stage time processor
  for i in "${!stage_titles[@]}"; do
    printf '%-*s  %6s  %9s%s\n' "$width" "${stage_titles[$i]}" "$(minutes "${stage_seconds[$i]}")" \
      "$(minutes "${stage_cpu[$i]}")" "${stage_beside[$i]:+  (beside others)}"
  done
  children_cpu
  printf '%-*s  %6s  %9s\n' "$width" "whole run" "$(minutes $((EPOCHSECONDS - ci_started)))" "$(minutes "$cpu_seconds")"
}

fail() {
  printf '%s: FAILED: %s\n' "$ci_name" "$*" >&2
  exit 1
}

# A check that held; `passed` counts them for the script's last line.
passed=0
ok() {
  passed=$((passed + 1))
  printf '%s: ok: %s\n' "$ci_name" "$*"
}

if [[ -z ${ci_runner:-} ]]; then
  trap 'printf "%s: FAILED: line %s: %s exited with status %s\n" "$ci_name" "$LINENO" "$BASH_COMMAND" "$?" >&2' ERR
fi

is_installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

# install_missing [--with-recommends] PACKAGE...: installs the Debian packages named that are not
# installed yet; as root only when one is missing. A package named with its architecture
# (wine32:i386) has that architecture added to dpkg first. Waits for another apt-get to finish
# rather than failing on its lock.
install_missing() {
  local recommends=--no-install-recommends
  if [[ ${1:-} == --with-recommends ]]; then
    recommends=--install-recommends
    shift
  fi
  if [[ -n ${QUIMBEL_CI_LIST_PACKAGES:-} ]]; then
    printf '%s %s\n' "$recommends" "$*" >>"$QUIMBEL_CI_LIST_PACKAGES"
    exit 0
  fi
  local missing=()
  missing_of "$@"
  ((${#missing[@]})) || return 0
  stage "installing ${missing[*]}"
  ((EUID == 0)) || fail "must run as root to install ${missing[*]}"
  add_architectures "${missing[@]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq -o DPkg::Lock::Timeout=600
  apt-get install -y -qq -o DPkg::Lock::Timeout=600 "$recommends" "${missing[@]}" >/dev/null
}

# missing_of PACKAGE...: sets the caller's array `missing` to those not installed yet.
missing_of() {
  local package
  for package in "$@"; do
    is_installed "$package" || missing+=("$package")
  done
}

# add_architectures PACKAGE...: adds to dpkg the architecture of each package named with one.
add_architectures() {
  local package architecture
  for package in "$@"; do
    [[ $package == *:* ]] || continue
    architecture=${package#*:}
    [[ $architecture == "$(dpkg --print-architecture)" ]] ||
      dpkg --print-foreign-architectures | grep -qx "$architecture" ||
      dpkg --add-architecture "$architecture"
  done
}

# install_listed COMMAND...: every package that the commands install with install_missing, in one
# apt-get update and one apt-get install. Each command runs only up to its install_missing, which
# there writes its packages to a list (QUIMBEL_CI_LIST_PACKAGES) and ends it (a subshell of its
# own for install_missing itself); a command is one string, split on spaces (".ci/cross-stage --all").
# apt-get takes recommends for all the packages of one call or for none: those of the packages
# that want them are named one by one, as a dry run with recommends lists them.
install_listed() {
  local list command line recommends packages missing=() with_recommends=()
  list=$(mktemp)
  for command in "$@"; do
    # shellcheck disable=SC2086 # a command and its arguments, split on spaces
    (QUIMBEL_CI_LIST_PACKAGES=$list $command >/dev/null) || fail "listing the packages of $command"
  done
  while read -r recommends packages; do
    local before=${#missing[@]} new
    # shellcheck disable=SC2086 # names, split on spaces
    missing_of $packages
    new=("${missing[@]:before}")
    [[ $recommends == --no-install-recommends ]] || with_recommends+=("${new[@]}")
  done <"$list"
  rm -f "$list"
  ((${#missing[@]})) || return 0
  mapfile -t missing < <(printf '%s\n' "${missing[@]}" | sort -u)
  stage "installing ${missing[*]}"
  ((EUID == 0)) || fail "must run as root to install ${missing[*]}"
  add_architectures "${missing[@]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq -o DPkg::Lock::Timeout=600
  if ((${#with_recommends[@]})); then
    mapfile -t -O "${#missing[@]}" missing < <(apt-get install -s -qq --install-recommends \
      -o DPkg::Lock::Timeout=600 "${with_recommends[@]}" | awk '$1 == "Inst" { print $2 }')
  fi
  apt-get install -y -qq -o DPkg::Lock::Timeout=600 --no-install-recommends "${missing[@]}" >/dev/null
}

# expected_text NAME...: the texts of the tests' expected dialogue, one after the other.
source "$ci_root/tests/support/dialogue/expected_dialogue.sh"
