#!/usr/bin/env bash
# The layer check on a copy of the sources: it passes as they are, and fails, naming file and
# line, once a planted include points against the order.
set -uo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
check=$root/scripts/check-layers
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

cp -r "$root/src" "$work/clean"
"$check" "$work/clean" >"$work/out" 2>&1 || fail "the sources as they are: $(cat "$work/out")"

# file to plant in | planted line | what the message must name
cases=(
  'core/stroke_logic.cpp|#include "shell/frm_main.h"|core/stroke_logic.cpp:3: core includes "shell/frm_main.h"'
  'gui/form.cpp|#include "controls/OwnCtrl.h"|gui/form.cpp:3: gui includes "controls/OwnCtrl.h"'
  'drawing/fr_edit.cpp|#include "dialogs/frm_settingstext.h"|drawing/fr_edit.cpp:3: drawing includes'
  'app/settings_store.cpp|  #  include "drawing/frm_paint.h"|app/settings_store.cpp:3: app includes'
  'core/text_logic.cpp|#include <windows.h>|core/text_logic.cpp:3: core is pure'
  'dialogs/frm_help.cpp|#include "frm_help.h"|dialogs/frm_help.cpp:3: include "frm_help.h" names no layer'
  'shell/main.cpp|#include "tests/helper.h"|shell/main.cpp:3: include "tests/helper.h" names no layer'
)
for c in "${cases[@]}"; do
  IFS='|' read -r file planted expected <<<"$c"
  rm -rf "$work/planted"
  cp -r "$root/src" "$work/planted"
  sed -i "3i\\$planted" "$work/planted/$file"
  if "$check" "$work/planted" >"$work/out" 2>&1; then
    fail "$file with '$planted' passed"
  elif ! grep -qF "$expected" "$work/out"; then
    fail "$file with '$planted': expected '$expected' in: $(cat "$work/out")"
  fi
done

# A file in a folder that is no layer.
rm -rf "$work/planted"
cp -r "$root/src" "$work/planted"
mkdir "$work/planted/misc" && echo '#include "gui/types.h"' >"$work/planted/misc/x.h"
if "$check" "$work/planted" >"$work/out" 2>&1; then
  fail "a folder that is no layer passed"
elif ! grep -qF "misc/x.h: folder 'misc' is no layer" "$work/out"; then
  fail "a folder that is no layer: $(cat "$work/out")"
fi

((failures == 0)) && echo "check-layers: all cases behave" || exit 1
