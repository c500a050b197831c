#!/usr/bin/env bash
# Runs scripts/check-layers on a small tree that crosses the layers in
# every way it must catch, beside includes that are allowed, and compares
# what it reports with the crossings planted.
#   check_layers.sh <scripts/check-layers>
set -euo pipefail
check="$1"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT

# file | its includes, separated by commas
while IFS='|' read -r file includes; do
  [ -z "$file" ] && continue
  mkdir -p "$tree/$(dirname "$file")"
  IFS=',' read -ra names <<< "$includes"
  for name in "${names[@]}"; do
    [ -n "$name" ] && echo "#include $name"
  done > "$tree/$file"
done <<'TREE'
platform/include/platform/Api.h|<cstdint>
platform/src/internal.h|"platform/Api.h"
platform/src/core/Windows.cpp|"internal.h","core/Windows.h","headless/Canvas.h"
platform/src/core/Windows.h|
platform/backend/headless/Canvas.h|"core/Windows.h"
platform/backend/qt/Surface.cpp|<QWindow>,"internal.h","headless/Canvas.h"
platform/entry/main.cpp|"internal.h","headless/Canvas.h","qt/Probe.h"
platform/backend/qt/Probe.h|
platform/tools/viewer/Viewer.cpp|"internal.h","viewer/Viewer.h"
platform/tools/viewer/Viewer.h|"platform/Api.h"
platform/odd/Stray.cpp|"platform/Api.h"
framework/Window.cpp|"framework/Window.h","platform/Api.h","core/Windows.h","Hidden.h"
calculator/shell/Hidden.h|
framework/Window.h|<QString>
calculator/shared/Ids.h|"platform/Api.h"
calculator/engine/Engine.cpp|"calculator/shared/Ids.h","calculator/tape/Tape.h","Engine.h","generated/Table.h"
calculator/engine/Engine.h|"calculator/shell/Shell.h"
calculator/tape/Tape.h|"calculator/engine/Engine.h","framework/Window.h"
calculator/tape/Tape.cpp|"calculator/shell/Shell.h"
calculator/shell/Shell.h|"calculator/tape/Tape.h","calculator/engine/Engine.h"
calculator/shell/Shell.cpp|<QtGui/QGuiApplication>,"../tape/Tape.h"
tests/support/Fixture.h|"internal.h","platform/Api.h"
tests/platform/core/Windows_test.cpp|"internal.h","support/Fixture.h","viewer/Viewer.h"
tests/calculator/Engine_test.cpp|"internal.h","support/Fixture.h","calculator/engine/Engine.h"
tests/desktop/probe/Probe.cpp|<QGuiApplication>,"platform/Api.h"
bench/startup/floor.cpp|<QGuiApplication>
bench/tape/tape_bench.cpp|<QtCore/qglobal.h>,"calculator/tape/Tape.h"
fuzz/profile_fuzz.cpp|"core/Windows.h","calculator/tape/Tape.h","qt/Probe.h"
TREE

# The build's compile lines: Qt reaches only the Qt backend and the floor.
mkdir -p "$tree/build"
{
  echo "["
  for file in platform/backend/qt/Surface.cpp bench/startup/floor.cpp calculator/shell/Shell.cpp; do
    echo "{ \"directory\": \"$tree/build\","
    echo "  \"command\": \"/usr/bin/c++ -I$tree/platform/include -isystem /usr/include/x86_64-linux-gnu/qt6/QtGui -DQT_GUI_LIB -c $tree/$file\","
    echo "  \"file\": \"$tree/$file\","
    echo "  \"output\": \"x.o\" },"
  done
  echo "{ \"directory\": \"$tree/build\","
  echo "  \"command\": \"/usr/bin/c++ -I$tree/platform/include -I$tree/calculator/shell -c $tree/framework/Window.cpp\","
  echo "  \"file\": \"$tree/framework/Window.cpp\","
  echo "  \"output\": \"y.o\" }"
  echo "]"
} > "$tree/build/compile_commands.json"

expected="$(cat <<'EXPECTED'
calculator/engine/Engine.cpp:2: includes "calculator/tape/Tape.h" (calculator/tape/Tape.h), which its layer may not see
calculator/engine/Engine.h:1: includes "calculator/shell/Shell.h" (calculator/shell/Shell.h), which its layer may not see
calculator/shell/Shell.cpp: its compile line carries Qt's include folders or definitions
calculator/shell/Shell.cpp:1: includes Qt's <QtGui/QGuiApplication> outside the Qt backend
calculator/tape/Tape.cpp:1: includes "calculator/shell/Shell.h" (calculator/shell/Shell.h), which its layer may not see
framework/Window.cpp:3: includes "core/Windows.h" (platform/src/core/Windows.h), which its layer may not see
framework/Window.cpp:4: includes "Hidden.h" (calculator/shell/Hidden.h), which its layer may not see
framework/Window.h:1: includes Qt's <QString> outside the Qt backend
platform/backend/qt/Surface.cpp:3: includes "headless/Canvas.h" (platform/backend/headless/Canvas.h), which its layer may not see
platform/odd/Stray.cpp: its folder has no line in the table of layers
platform/src/core/Windows.cpp:3: includes "headless/Canvas.h" (platform/backend/headless/Canvas.h), which its layer may not see
tests/calculator/Engine_test.cpp:1: includes "internal.h" (platform/src/internal.h), which its layer may not see
bench/tape/tape_bench.cpp:1: includes Qt's <QtCore/qglobal.h> outside the Qt backend
fuzz/profile_fuzz.cpp:3: includes "qt/Probe.h" (platform/backend/qt/Probe.h), which its layer may not see
EXPECTED
)"

status=0
"$check" --tree "$tree" build > "$tree/out" 2> "$tree/err" || status=$?
reported="$(sed -n 's/^check-layers: //p' "$tree/err" | grep -v "crossing(s) between layers" | sort)"
if [ "$status" -ne 1 ] || [ "$reported" != "$(sort <<< "$expected")" ]; then
  echo "check-layers ended with status $status; the differences (< expected, > reported):" >&2
  diff <(sort <<< "$expected") <(echo "$reported") >&2 || true
  exit 1
fi

# The same tree without its crossings passes.
for file in calculator/engine/Engine.cpp calculator/engine/Engine.h calculator/shell/Shell.cpp calculator/tape/Tape.cpp \
            framework/Window.cpp framework/Window.h platform/backend/qt/Surface.cpp platform/src/core/Windows.cpp \
            tests/calculator/Engine_test.cpp bench/tape/tape_bench.cpp fuzz/profile_fuzz.cpp; do
  : > "$tree/$file"
done
rm -r "$tree/platform/odd" "$tree/build"
"$check" --tree "$tree" > "$tree/out" 2> "$tree/err" || { echo "a clean tree failed:" >&2; cat "$tree/err" >&2; exit 1; }
echo "check-layers: every planted crossing found, the clean tree passes"
