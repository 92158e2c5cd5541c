# For shell scripts: the texts of the tests' expected dialogue, read from expected_dialogue.h
# beside this file, so that they are written once.
#
#   source tests/support/dialogue/expected_dialogue.sh
#   prompt=$(expected_text Prompt)        # escapes as written there ("Enter N\n")
#   printf '%b' "$prompt"                 # the bytes
#
# expected_text NAME... gives those constants one after the other; it fails, with a message on
# standard error, on a name that the header lacks: assign it on a line of its own, so that the
# failure stops a script under set -e.
expected_dialogue_header=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/expected_dialogue.h

expected_text() {
  local name text texts=
  for name in "$@"; do
    text=$(sed -n "s/^inline constexpr std::string_view $name = \"\(.*\)\";\$/\1/p" "$expected_dialogue_header")
    if [[ -z $text ]]; then
      printf 'no text named %s in %s\n' "$name" "$expected_dialogue_header" >&2
      return 1
    fi
    texts+=$text
  done
  printf '%s' "$texts"
}
