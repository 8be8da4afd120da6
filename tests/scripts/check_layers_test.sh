#!/usr/bin/env bash
# The layer check on a copy of the sources: it passes as they are, and fails, naming file and
# line, once a planted include points against the order; includes that point down still pass.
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

cp -r "$root/src" "$work/src"
"$check" "$work/src" >"$work/out" 2>&1 || fail "the sources as they are: $(cat "$work/out")"

# Plants $2 as line 3 of $1 (a new file when there is none), runs the check, then puts the
# sources back. Sets passed and leaves the check's output in $work/out.
plant() {
  local file=$work/src/$1 planted=$2
  if [[ -e $file ]]; then
    cp "$file" "$work/kept"
    sed -i "3i\\$planted" "$file"
  else
    mkdir -p "$(dirname "$file")"
    printf '// planted\n\n%s\n' "$planted" >"$file"
  fi
  passed=1
  "$check" "$work/src" >"$work/out" 2>&1 || passed=0
  if [[ -e $work/kept ]]; then
    mv "$work/kept" "$file"
  else
    rm -f "$file"
    rmdir --ignore-fail-on-non-empty "$(dirname "$file")"
  fi
}

# file to plant in | planted line | what the message must name
failing=(
  'core/stroke_logic.cpp|#include "shell/frm_main.h"|core/stroke_logic.cpp:3: core includes "shell/frm_main.h"'
  'gui/form.cpp|#include "controls/OwnCtrl.h"|gui/form.cpp:3: gui includes "controls/OwnCtrl.h"'
  'drawing/fr_edit.cpp|#include "dialogs/frm_settingstext.h"|drawing/fr_edit.cpp:3: drawing includes'
  'app/settings_store.cpp|  #  include "drawing/frm_paint.h"|app/settings_store.cpp:3: app includes'
  'core/text_logic.cpp|#include <windows.h>|core/text_logic.cpp:3: core is pure'
  'dialogs/frm_help.cpp|#include "frm_help.h"|dialogs/frm_help.cpp:3: include "frm_help.h" names no layer'
  'shell/main.cpp|#include "tests/helper.h"|shell/main.cpp:3: include "tests/helper.h" names no layer'
  'shell/main.cpp|#include "res/ids.h"|shell/main.cpp:3: include "res/ids.h" names no layer'
  # Angle brackets name project headers too.
  'core/stroke_logic.cpp|#include <shell/frm_main.h>|core/stroke_logic.cpp:3: core includes <shell/frm_main.h>'
  'controls/OwnCtrl.cpp|#include <app/settings_store.h> // why|controls/OwnCtrl.cpp:3: controls includes <app/settings_store.h>'
  # ".." is resolved: beside the file for a path that starts with it, from src/ otherwise.
  'core/stroke_logic.cpp|#include "../shell/frm_main.h"|core/stroke_logic.cpp:3: core includes "../shell/frm_main.h" (shell/frm_main.h) from shell'
  'gui/form.cpp|#include "gui/../drawing/frm_paint.h"|gui/form.cpp:3: gui includes "gui/../drawing/frm_paint.h" (drawing/frm_paint.h) from drawing'
  'app/version_info.cpp|#include <core/./../dialogs/frm_about.h>|app/version_info.cpp:3: app includes <core/./../dialogs/frm_about.h> (dialogs/frm_about.h)'
  'core/text_logic.cpp|#include "../../tests/pure/x.h"|core/text_logic.cpp:3: include "../../tests/pure/x.h" names no layer'
  # An include through a macro cannot be read without the preprocessor.
  'gui/form.cpp|#include GW_FORM_HEADER|gui/form.cpp:3: include through a macro (GW_FORM_HEADER)'
  'drawing/stroke_engine.cpp|#  include \\|drawing/stroke_engine.cpp:3: include through a macro'
  # Every kind of source file is read.
  'core/planted.hpp|#include "app/settings_store.h"|core/planted.hpp:3: core includes "app/settings_store.h"'
  'core/planted.hh|#include "app/settings_store.h"|core/planted.hh:3: core includes'
  'core/planted.hxx|#include "app/settings_store.h"|core/planted.hxx:3: core includes'
  'core/planted.inl|#include "app/settings_store.h"|core/planted.inl:3: core includes'
  'core/planted.cc|#include "app/settings_store.h"|core/planted.cc:3: core includes'
  'core/planted.cxx|#include "app/settings_store.h"|core/planted.cxx:3: core includes'
  'core/planted.c|#include "app/settings_store.h"|core/planted.c:3: core includes'
  'core/sub/planted.CPP|#include "app/settings_store.h"|core/sub/planted.CPP:3: core includes'
  'gui/planted.rc|#include "shell/frm_main.h"|gui/planted.rc:3: gui includes "shell/frm_main.h"'
  # Source files outside the layers.
  'misc/x.h|#include "gui/types.h"|misc/x.h: folder '"'"'misc'"'"' is no layer'
  'stray.cpp|#include "gui/types.h"|stray.cpp: file in no layer'
)
for c in "${failing[@]}"; do
  IFS='|' read -r file planted expected <<<"$c"
  plant "$file" "$planted"
  if ((passed)); then
    fail "$file with '$planted' passed"
  elif ! grep -qF -- "$expected" "$work/out"; then
    fail "$file with '$planted': expected '$expected' in: $(cat "$work/out")"
  fi
done

# Includes that point down or out of the project, however written.
passing=(
  'core/stroke_logic.cpp|#include <gui/types.h>'
  'app/settings_store.cpp|#include "../core/settings_rules.h"'
  'shell/main.cpp|#include <dialogs/../gui/form.h>'
  'core/stroke_logic.cpp|#include <string_view>'
  'gui/form.cpp|#include_next <sys/types.h>'
  'res/planted.rc|#include "shell/frm_main.h"'
)
for c in "${passing[@]}"; do
  IFS='|' read -r file planted <<<"$c"
  plant "$file" "$planted"
  ((passed)) || fail "$file with '$planted' failed: $(cat "$work/out")"
done

((failures == 0)) && echo "check-layers: all cases behave" || exit 1
