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
  local missing=() package architecture
  for package in "$@"; do
    is_installed "$package" || missing+=("$package")
  done
  ((${#missing[@]})) || return 0
  stage "installing ${missing[*]}"
  ((EUID == 0)) || fail "must run as root to install ${missing[*]}"
  for package in "${missing[@]}"; do
    [[ $package == *:* ]] || continue
    architecture=${package#*:}
    [[ $architecture == "$(dpkg --print-architecture)" ]] ||
      dpkg --print-foreign-architectures | grep -qx "$architecture" ||
      dpkg --add-architecture "$architecture"
  done
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq -o DPkg::Lock::Timeout=600
  apt-get install -y -qq -o DPkg::Lock::Timeout=600 "$recommends" "${missing[@]}" >/dev/null
}

# expected_text NAME...: the texts of the tests' expected dialogue, one after the other.
source "$ci_root/tests/support/dialogue/expected_dialogue.sh"
