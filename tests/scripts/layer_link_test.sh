#!/usr/bin/env bash
# The build's layer check on a copy of the project: a layer links alone as it is, and no longer
# once it calls into a layer above, even when no include shows the call. Builds only the pure
# gui layer and its check, natively, so it stays quick.
set -uo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
check=gw_gui_pure_layer_check

mkdir "$work/project"
cp -r "$root/CMakeLists.txt" "$root/src" "$work/project/"
if ! cmake -S "$work/project" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  >"$work/out" 2>&1; then
  echo "FAIL: configure: $(cat "$work/out")"
  exit 1
fi
if ! cmake --build "$work/build" --target "$check" >"$work/out" 2>&1; then
  echo "FAIL: the gui layer as it is does not link alone: $(cat "$work/out")"
  exit 1
fi

# A call from gui into core, declared by hand so that no include gives it away.
cat >>"$work/project/src/gui/text_lines.cpp" <<'EOF'

std::string MajorVersionOf(std::string_view fileVersion);
std::string PlantedUpwardCall() { return MajorVersionOf("1.2"); }
EOF
if cmake --build "$work/build" --target "$check" >"$work/out" 2>&1; then
  echo "FAIL: a call from gui into core linked"
  exit 1
fi
if ! grep -q "undefined reference to .*MajorVersionOf" "$work/out"; then
  echo "FAIL: the failed link does not name the call: $(cat "$work/out")"
  exit 1
fi
echo "layer link check: fails on a call upwards"
