# Shell helpers shared by the CI scripts. Source it after naming the script:
#
#   ci_name=flags-stage
#   source "$(dirname "$0")/lib.sh"
#   stage "building"; install_missing cmake g++; fail "no program"
#
# It turns on strict mode and reports the failing line of any command that fails.
set -euo pipefail

: "${ci_name:?ci_name must name the script before lib.sh is sourced}"

stage() { printf '\n==== %s: %s ====\n' "$ci_name" "$*"; }

fail() {
  printf '%s: FAILED: %s\n' "$ci_name" "$*" >&2
  exit 1
}

trap 'printf "%s: FAILED: line %s: %s exited with status %s\n" "$ci_name" "$LINENO" "$BASH_COMMAND" "$?" >&2' ERR

is_installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

# Installs the Debian packages named that are not installed yet; as root only when one is missing.
# Waits for another apt-get to finish rather than failing on its lock.
install_missing() {
  local missing=() package
  for package in "$@"; do
    is_installed "$package" || missing+=("$package")
  done
  ((${#missing[@]})) || return 0
  stage "installing ${missing[*]}"
  ((EUID == 0)) || fail "must run as root to install ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq -o DPkg::Lock::Timeout=600
  apt-get install -y -qq -o DPkg::Lock::Timeout=600 --no-install-recommends "${missing[@]}" >/dev/null
}
