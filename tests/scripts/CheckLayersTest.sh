#!/usr/bin/env bash
# Runs scripts/check-layers on a small tree: it must pass while every include is allowed, then name each
# planted bad include by file and line (and nothing else) and fail.
set -euo pipefail
check="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root="$work/tree"
expected="$work/expected"
: >"$expected"

fail() {
    echo "FAIL: $*"
    exit 1
}

# plant FILE LINE...: appends the lines to a source file of the tree.
plant() {
    local file="$root/$1"
    shift
    mkdir -p "$(dirname "$file")"
    printf '%s\n' "$@" >>"$file"
}

# plant_bad FILE INCLUDE LAYER FOLDER: appends an include the check must report.
plant_bad() {
    plant "$1" "#include \"$2\""
    echo "$1:$(wc -l <"$root/$1"): folder $3 must not include folder $4" >>"$expected"
}

plant platform/geometry/Vector2.h '#pragma once'
plant platform/core/X.h '#pragma once' '#include <vector>' '#include "platform/geometry/Vector2.h"'
plant platform/core/Local.h '#pragma once'
plant platform/core/X.cpp '#include "X.h"' '#include "Local.h"'
plant platform/ui/Button.h '#pragma once' '#include "platform/core/X.h"' '#include "generated/Version.h"'
# The game folders, lowest first: each includes every folder below it.
game=(foundation services engine events social board menus)
for i in "${!game[@]}"; do
    plant "${game[$i]}/L$i.h" '#pragma once' '#include "platform/ui/Button.h"'
    for ((j = 0; j < i; j++)); do plant "${game[$i]}/L$i.h" "#include \"${game[$j]}/L$j.h\""; done
done
plant foundation/Y.h '#pragma once' '#include "platform/ui/Button.h"'
plant board/W.h '#pragma once' '#include "foundation/Y.h"'
plant app/Main.cpp '#include "foundation/Y.h"' '#include "app/Main.h"'
plant tools/Tool.cpp '#include "board/W.h"' '#include "platform/core/X.h"'
plant tests/foundation/YTest.cpp '#include "app/Main.h"' '#include "tools/Tool.h"' '#include "support/TestApp.h"'
plant bench/Bench.cpp '#include "app/Main.h"' '#include "tests/support/TestApp.h"'

"$check" --root "$root" >"$work/out" 2>&1 || fail "a clean tree was rejected: $(cat "$work/out")"

plant_bad platform/core/X.h foundation/Y.h platform/core foundation
plant_bad platform/ui/Button.h board/W.h platform/ui board
plant_bad platform/core/X.cpp ../ui/Button.h platform/core platform/ui
plant_bad platform/geometry/Vector2.h platform/core/X.h platform/geometry platform/core
plant_bad platform/render/Text.h platform/ui/Button.h platform/render platform/ui
plant_bad board/W.h tests/support/TestApp.h board tests
# One include up for every pair of game folders.
for i in "${!game[@]}"; do
    for ((j = i + 1; j < ${#game[@]}; j++)); do
        plant_bad "${game[$i]}/L$i.h" "${game[$j]}/L$j.h" "${game[$i]}" "${game[$j]}"
    done
done
plant_bad menus/L6.h app/Main.h menus app
plant_bad foundation/Y.h app/Main.h foundation app
plant_bad tools/Tool.cpp bench/Bench.h tools bench
plant_bad app/Main.cpp tools/Tool.h app tools
plant platform/extra/Thing.h '#pragma once'
echo "platform/extra/Thing.h: folder platform/extra is not in the layer table of scripts/check-layers" >>"$expected"

if "$check" --root "$root" >"$work/out" 2>/dev/null; then
    fail "planted bad includes passed"
fi
if ! diff <(sort "$expected") <(sort "$work/out"); then
    fail "the check's lines (>) differ from the planted includes (<)"
fi
echo "check-layers: clean tree passes, $(wc -l <"$expected") planted problems named"
