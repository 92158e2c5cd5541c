#!/usr/bin/env bash
# The layer checker against a small tree of known includes: it must name each include against the
# code map, with its file, line and the rule, and fail; pass once they are gone; and fail on a
# folder that the code map does not name.
#
#   tests/docs/check_layers_test.sh SOURCE_DIR WORK_DIR
set -euo pipefail
source_dir=$1 work=$2
rm -rf "$work" && mkdir -p "$work"/src/{app,base,mid/upper,mid/side,mid/lower/portable}

cat > "$work/ARCHITECTURE.md" <<'DOC'
# Architecture

## Code map

- `app/`: the top, which says nothing of what it uses.
- `mid/`: the middle, one folder per part:
  - `upper/`: uses `lower/` (its `side/` helpers are not used).
  - `side/`: uses none of the others.
  - `lower/`: the bottom part.
- `base/`: the bottom; uses nothing.

Beside it:

- `tests/`: not a layer.

## Next
DOC
# includes FILE HEADER...: FILE, under src/, holds an include of each header.
includes() { local file=$1; shift; printf '#include %s\n' "$@" >"$work/src/$file"; }
includes app/main.cpp '"mid/upper/u.h"' '"base/b.h"' '<cstdio>'
includes mid/upper/u.h '"mid/lower/l.h"' '"bare.h"' '"base/b.h"' '"mid/side/s.h"'
includes mid/lower/portable/bare.h '"mid/lower/l.h"'
includes mid/side/s.h '"mid/lower/l.h"'
includes mid/lower/l.h '"base/b.h"' '"mid/upper/u.h"'
includes base/b.h '"app/a.h"' '"base/other.h"'
touch "$work/src/app/a.h" "$work/src/base/other.h"

expect_failure() {
  local expected=$1 status=0
  "$source_dir/.ci/check-layers" "$work" >/dev/null 2>"$work/errors" || status=$?
  if ((status != 1)) || [[ $(cat "$work/errors") != "$expected" ]]; then
    printf 'expected status 1 and:\n%s\ngot status %s and:\n%s\n' "$expected" "$status" "$(cat "$work/errors")" >&2
    exit 1
  fi
}
rule="(the layer order of ARCHITECTURE.md's code map)"
expect_failure "src/base/b.h:1: includes \"app/a.h\", of app/, but base/ uses only its own headers $rule
src/mid/lower/l.h:2: includes \"mid/upper/u.h\", of mid/upper/, but mid/lower/ uses only base/ $rule
src/mid/side/s.h:1: includes \"mid/lower/l.h\", of mid/lower/, but mid/side/ uses only base/ $rule
src/mid/upper/u.h:4: includes \"mid/side/s.h\", of mid/side/, but mid/upper/ uses only mid/lower/, base/ $rule
check-layers: FAILED: 4 include(s) against the layer order"

includes base/b.h '"base/other.h"'
includes mid/lower/l.h '"base/b.h"'
includes mid/side/s.h '"base/b.h"'
includes mid/upper/u.h '"mid/lower/l.h"' '"bare.h"' '"base/b.h"'
"$source_dir/.ci/check-layers" "$work" >/dev/null

mkdir "$work/src/mid/extra"
expect_failure "check-layers: FAILED: src/mid/extra/ has no entry in ARCHITECTURE.md's code map: give it one, in its place in the layer order"
