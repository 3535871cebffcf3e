#!/usr/bin/env bash
# Checks that the layers of src/ depend only downwards. Each quoted include "root/..." names the
# layer it comes from; a file may include only its own layer and the layers it stands on:
#
#   engine       <- framework <- game (game/, ui/, debug/) <- app <- platform
#   engine       <- render/core (the scene's view, drawing without a GPU) <- app, render/gl
#   render/gl    <- platform            (render/gl sees only engine and render/core)
#   engine       <- backends (platform/sqlite, platform/http: they see only the engine) <- platform
#
# Only the platform layers and render/gl reach SDL, GL, Emscripten or SQLite. Prints every breach as file:line and exits 1 when there is one.
#   tools/ci/check_layers.sh [SOURCE_DIR]
set -euo pipefail
cd "${1:-$(dirname "${BASH_SOURCE[0]}")/../..}"

declare -A SEES=(
    [engine]="engine"
    [framework]="engine framework"
    [render_core]="engine render_core"
    [game]="engine framework game"
    [app]="engine framework game render_core app"
    [render_gl]="engine render_core render_gl"
    [backend]="engine backend"
    [platform]="engine framework game render_core app render_gl backend platform"
)
# Headers of the device and storage libraries: only these layers may include them.
declare -A DEVICE_HEADERS=([render_gl]=1 [backend]=1 [platform]=1)

# layer_of PATH: sets LAYER to the layer a path under src/ (or an include path) belongs to, or to
# nothing.
layer_of() {
    case "$1" in
    engine/*) LAYER=engine ;;
    framework/*) LAYER=framework ;;
    game/* | ui/* | debug/*) LAYER=game ;;
    app/*) LAYER=app ;;
    render/core/*) LAYER=render_core ;;
    render/*) LAYER=render_gl ;;
    platform/sqlite/* | platform/http/*) LAYER=backend ;;
    platform/*) LAYER=platform ;;
    *) LAYER="" ;;
    esac
}

breaches=0
report() {
    echo "$*" >&2
    breaches=$((breaches + 1))
}

while IFS=: read -r file line text; do
    layer_of "${file#src/}"
    layer="$LAYER"
    [ -n "$layer" ] || continue
    if [[ "$text" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]]; then
        included="${BASH_REMATCH[1]}"
        layer_of "$included"
        from="$LAYER"
        [ -n "$from" ] || continue
        if [[ " ${SEES[$layer]} " != *" $from "* ]]; then
        report "$file:$line: the $layer layer includes \"$included\" of the $from layer, which" \
"lies above it or beside it (it sees: ${SEES[$layer]})"
        fi
    elif [[ "$text" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<(SDL|GL/|GLES|emscripten|sqlite3)([^\>]*)\> ]]; then
        [ -n "${DEVICE_HEADERS[$layer]:-}" ] && continue
        header="${BASH_REMATCH[1]}${BASH_REMATCH[2]}"
        report "$file:$line: the $layer layer includes <$header>, which only render/gl and platform may use"
    fi
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include' src --include='*.cpp' --include='*.h' | sort -t: -k1,1 -k2,2n)

if [ "$breaches" -gt 0 ]; then
    echo "check_layers: $breaches include(s) point upwards or sideways; see the layers at the top of $0" >&2
    exit 1
fi
echo "check_layers: every include points downwards"
