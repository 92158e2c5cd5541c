#!/usr/bin/env bash
# The link checker against documents of known links: it must name each broken one, with its file
# and line, and fail; and pass the documents whose links all lead somewhere.
#
#   tests/docs/check_links_test.sh SOURCE_DIR WORK_DIR
set -euo pipefail
source_dir=$1 work=$2
rm -rf "$work" && mkdir -p "$work/sub"
touch "$work/sub/there.md" "$work/here.md"

cat > "$work/good.md" <<'DOC'
[a file](sub/there.md), [its anchor](sub/there.md#part), [a folder](sub), [this file](#top)
![from the root](/README.md) [a site](https://example.org) [mail](mailto:someone@example.org)
`[shown in code](gone.md)`
```
[in a code block](gone-too.md)
```
DOC
cat > "$work/sub/bad.md" <<'DOC'
[fine](../here.md)
[one](../there.md) and [two](missing/#anchor)
DOC

"$source_dir/.ci/check-links" "$work/good.md" >/dev/null
status=0
"$source_dir/.ci/check-links" "$work/good.md" "$work/sub/bad.md" >/dev/null 2>"$work/errors" || status=$?
expected="$work/sub/bad.md:2: ../there.md
$work/sub/bad.md:2: missing/#anchor
check-links: FAILED: 2 of 7 relative links lead nowhere"
if ((status != 1)) || [[ $(cat "$work/errors") != "$expected" ]]; then
  printf 'expected status 1 and:\n%s\ngot status %s and:\n%s\n' "$expected" "$status" "$(cat "$work/errors")" >&2
  exit 1
fi
