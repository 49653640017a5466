#!/usr/bin/env bash
# The layer check on small trees of its own: a tree that keeps the layers passes, and one that
# breaks each rule fails with a line naming the file, the line and the include of every break.
# usage: check-layers_test.sh PATH_OF_CHECK_LAYERS
set -euo pipefail
check=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

put() {  # put FILE LINE...
  mkdir -p "$(dirname "$tree/$1")"
  local file=$1
  shift
  printf '%s\n' "$@" >"$tree/$file"
}
fail() {
  echo "FAILED: $*" >&2
  exit 1
}

for folder in core di tween input scene physics render anim audio ui platform; do
  mkdir -p "$tree/engine/$folder"
done
put engine/core/Time.h '#pragma once' '#include <vector>'
put engine/input/Input.h '#pragma once' '#include "engine/core/Time.h"'
put engine/ui/Joystick.cpp '#include "engine/ui/Joystick.h"' '#include "engine/input/Input.h"' \
  '#include "engine/render/ScreenOverlay.h"' '// #include "game/frame/Enums.h" is only a comment'
put engine/ui/Joystick.h '#pragma once'
put engine/render/gl/Gl.cpp '#include "engine/render/gl/Gl.h"' '#include "engine/scene/Fields.h"'
put tests/engine/ui/Joystick_test.cpp '#include "engine/ui/Joystick.h"' '#include "tests/support/Fixture.h"'
put tests/support/Fixture.h '#pragma once' '#include "engine/platform/Runtime.h"'
put game/frame/Enums.h '#pragma once'

out=$("$check" "$tree" 2>&1) || fail "a tree that keeps the layers was refused: $out"

put engine/core/World.h '#pragma once' '' '#include "engine/input/Input.h"'
put engine/render/RenderTypes.cpp '#include "engine/ui/Joystick.h"'
put engine/scene/Fields.h '#  include <game/frame/Enums.h>'
put engine/audio/Clip.cpp '#include "../../game/frame/Enums.h"'
put engine/physics/Ray.h '#include "tests/support/Fixture.h"'
put engine/extra/Thing.h '#pragma once'
put tests/engine/ui/Button_test.cpp '#include "game/frame/Enums.h"'
put tests/support/GameFixture.h '#include "tests/game/ui/UIProbe.h"'

if out=$("$check" "$tree" 2>&1); then
  fail "a tree that breaks the layers passed: $out"
fi
expect() {
  grep -qF -- "$1" <<<"$out" || fail "no line saying: $1
in:
$out"
}
expect 'engine/core/World.h:3: #include "engine/input/Input.h": engine/core/ (floor 0) includes engine/input/, a higher floor (1)'
expect 'engine/render/RenderTypes.cpp:1: #include "engine/ui/Joystick.h": engine/render/ (floor 3) includes engine/ui/, a higher floor (4)'
expect 'engine/scene/Fields.h:1: #include <game/frame/Enums.h>: an engine file includes a header of game/'
expect 'engine/audio/Clip.cpp:1: #include "../../game/frame/Enums.h": an engine file includes a header of game/'
expect 'engine/physics/Ray.h:1: #include "tests/support/Fixture.h": an engine file includes a header of tests/'
expect 'engine/extra/ is on no floor'
expect 'tests/engine/ui/Button_test.cpp:1: #include "game/frame/Enums.h": an engine test includes a game header'
expect 'tests/support/GameFixture.h:1: #include "tests/game/ui/UIProbe.h": an engine test includes a game header'
expect 'check-layers: 8 problem(s)'
echo "check-layers refuses each break by name"
