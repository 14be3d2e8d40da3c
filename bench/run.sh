#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the release benchmarks and prints every ratio in one table: each
# figure is measured against its baseline in the same run (the README's performance section).
#
#   bench/run.sh [--quick] [--windows BUILD]
#
# --quick: fewer repetitions and start-ups, for a look rather than a record.
# --windows BUILD: also kubik.exe's start-up and keys under wine against the
# plainest Win32 window (bench/startup-windows.sh), from the Windows build
# tree BUILD (cmake --preset windows-x64: build/windows-x64), when it exists.
# The JSON results stay in build/release/bench/results/.
set -euo pipefail
cd "$(dirname "$0")/.."

reps=5 min_time=0.5 runs=20 keys=50 windows=''
while (($#)); do
  case $1 in
  --quick) reps=3 min_time=0.1 runs=6 keys=20 ;;
  --windows)
    [[ $# -ge 2 ]] || { echo "bench/run.sh: --windows needs a build tree" >&2; exit 2; }
    windows=$2
    shift
    ;;
  *)
    echo "usage: bench/run.sh [--quick] [--windows BUILD]" >&2
    exit 2
    ;;
  esac
  shift
done

cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)" \
  --target bench_frame bench_handler bench_geometry bench_raster minimal_window kubik >&2
# The integer arithmetic against the x87 (x86 only).
cmake --build --preset release -j"$(nproc)" --target bench_arithmetic >&2 2>/dev/null || true
# The frame with the integer extended arithmetic, on this x86 as on any other
# processor: the preset portable's own bench_frame.
cmake --preset portable >/dev/null
cmake --build --preset portable -j"$(nproc)" --target bench_frame >&2
bin=build/release/bench
out=$bin/results
mkdir -p "$out"
rm -f "$out"/*.json

run() { # name binary [filter]
  echo "running $1" >&2
  QT_QPA_PLATFORM=offscreen QT_ENABLE_HIGHDPI_SCALING=0 "$2" ${3:+--benchmark_filter="$3"} \
    --benchmark_repetitions="$reps" --benchmark_report_aggregates_only=true \
    --benchmark_min_time="$min_time" --benchmark_format=json >"$out/$1.json"
}
for bench in bench_frame bench_handler bench_geometry bench_raster; do
  run "$bench" "$bin/$bench"
done
if [[ -x $bin/bench_arithmetic ]]; then
  run bench_arithmetic "$bin/bench_arithmetic"
fi
run bench_frame_portable build/portable/bench/bench_frame DrawCubeOverFill

# The start-up figures need the XTest probe (libxtst-dev) and Xvfb.
if cmake --build --preset release --target x11_frame_probe >/dev/null 2>&1 && [[ -x $bin/x11_frame_probe ]]; then
  echo "running startup.sh" >&2
  status=0
  bash bench/startup.sh --kubik build/release/app/kubik --minimal "$bin/minimal_window" \
    --probe "$bin/x11_frame_probe" --runs "$runs" --keys "$keys" --json "$out/startup.json" >&2 || status=$?
  ((status == 0 || status == 77)) || exit "$status"
else
  echo "x11_frame_probe cannot be built (libx11-dev, libxtst-dev): no start-up figures" >&2
fi

# The Windows program under wine, when a Windows build tree is there.
rm -f "$out/startup_windows.json"
if [[ -n $windows ]]; then
  if [[ -f $windows/CMakeCache.txt ]]; then
    cmake --build "$windows" -j"$(nproc)" --target kubik minimal_window_win32 >&2
    echo "running startup-windows.sh" >&2
    probe_option=()
    [[ -x $bin/x11_frame_probe ]] && probe_option=(--probe "$bin/x11_frame_probe")
    status=0
    bash bench/startup-windows.sh --build "$windows" "${probe_option[@]}" --runs "$runs" --keys "$keys" \
      --json "$out/startup_windows.json" >&2 || status=$?
    ((status == 0 || status == 77)) || exit "$status"
  else
    echo "$windows is no build tree (cmake --preset windows-x64): no Windows start-up figures" >&2
  fi
fi

python3 - "$out" <<'EOF'
import json, os, sys
out = sys.argv[1]

def medians(name):
    path = os.path.join(out, name + ".json")
    if not os.path.exists(path):
        return {}
    rows = json.load(open(path))["benchmarks"]
    return {r["run_name"]: r for r in rows if r.get("aggregate_name") == "median"}

frame, handler = medians("bench_frame"), medians("bench_handler")
geometry, raster = medians("bench_geometry"), medians("bench_raster")
arithmetic, portable = medians("bench_arithmetic"), medians("bench_frame_portable")
def loaded(name):
    path = os.path.join(out, name)
    return json.load(open(path)) if os.path.exists(path) else {}
startup, windows = loaded("startup.json"), loaded("startup_windows.json")

rows = []  # (what, value, target: None or (op, limit))
def add(what, table, run, counter, target=None):
    if run in table and counter in table[run]:
        rows.append((what, table[run][counter], target))
    else:
        rows.append((what, None, target))

add("DrawCube / fill, start state", frame, "BM_DrawCubeOverFill_Start", "ratio", ("<=", 1.3))
add("DrawCube / fill, 64 random states", frame, "BM_DrawCubeOverFill_Random", "ratio", ("<=", 1.3))
add("  worst of the 64 states (its middle paired ratio)", frame, "BM_DrawCubeOverFill_Random", "worst_state_ratio", ("<=", 1.3))
add("DrawCube / fill, the random state with the most pixels", frame, "BM_DrawCubeOverFill_HeaviestRandom", "ratio", ("<=", 1.3))
add("DrawCube / fill, size 500 at 871, farthest reach", frame, "BM_DrawCubeOverFill_WorstReach", "ratio", ("<=", 1.5))
add("  its farthest corner off the picture, px", frame, "BM_DrawCubeOverFill_WorstReach", "reach_px")
add("DrawCube / fill, size 500 at 871, most line pixels", frame, "BM_DrawCubeOverFill_MostPixels", "ratio", ("<=", 1.5))
for arg, label in ((1, "random states"), (2, "farthest reach")):
    run = f"BM_CanvasFrameOverFill_BySize/{arg}"
    for dpi in ("96dpi", "144dpi", "192dpi"):
        add(f"frame canvas work / fill, {label}, {dpi}", frame, run, "ratio_" + dpi)
    add(f"  time per pixel 144 / 96 dpi, {label}", frame, run, "per_pixel_144_vs_96")
    add(f"  time per pixel 192 / 96 dpi, {label}", frame, run, "per_pixel_192_vs_96")
for arg, label in ((0, "shallow"), (1, "steep")):
    for reach in ("1e3", "1e5", "1e7"):
        add(f"line with ends {reach} px out / ends on border, {label}", frame,
            f"BM_FarLineOverBorderLine/{arg}", "ratio_" + reach, ("<=", 1.1))
add("bar change (key + paint) / same change on a stock-Qt form", handler, "BM_BarChangeOverStockForm", "ratio", ("<=", 0.5))
add("bar change (key + paint) / DrawCube", handler, "BM_BarChangeOverDrawCube", "ratio")
known = ("Image1", "Label7", "ScrollBar1", "ClientArea")
for widget in known:
    add(f"  paints of {widget} per change", handler, "BM_BarChangeOverDrawCube", "paints_" + widget)
change = handler.get("BM_BarChangeOverDrawCube", {})
others = {k[7:]: v for k, v in change.items() if k.startswith("paints_") and k[7:] not in known}
rows.append(("  paints of other widgets per change" + (f" ({', '.join(others)})" if others else ""),
             sum(others.values()) if change else None, None))
add("  thread switches per change", handler, "BM_BarChangeOverDrawCube", "switches_per_change")
add("bar change / DrawCube, Image1 opaque (what-if)", handler, "BM_BarChangeOverDrawCube_OpaqueImage", "ratio")
for arg, widget in enumerate(("Image1", "Label7", "ScrollBar1", "ScrollBar2")):
    add(f"repaint of {widget} alone / DrawCube", handler, f"BM_RepaintOneOverDrawCube/{arg}", "ratio")
add("DrawCube / fill on the shown window, start", handler, "BM_DrawCubeShownOverFill/0", "ratio")
add("DrawCube / fill on the shown window, size 500", handler, "BM_DrawCubeShownOverFill/1", "ratio")
add("RotatePoint / extended multiply-add", geometry, "BM_RotatePointOverMultiplyAdd", "ratio")
add("ProjectPoint / extended multiply-add", geometry, "BM_ProjectPointOverMultiplyAdd", "ratio")
add("integer arithmetic: DrawCube / fill, start state", portable, "BM_DrawCubeOverFill_Start", "ratio", ("<=", 1.6))
add("integer arithmetic: DrawCube / fill, 64 random states", portable, "BM_DrawCubeOverFill_Random", "ratio", ("<=", 1.6))
add("  worst of the 64 states (its middle paired ratio)", portable, "BM_DrawCubeOverFill_Random", "worst_state_ratio", ("<=", 1.6))
add("integer arithmetic: DrawCube / fill, the random state with the most pixels", portable, "BM_DrawCubeOverFill_HeaviestRandom", "ratio", ("<=", 1.6))
add("integer arithmetic: DrawCube / fill, farthest reach", portable, "BM_DrawCubeOverFill_WorstReach", "ratio", ("<=", 1.6))
add("integer arithmetic: DrawCube / fill, most line pixels", portable, "BM_DrawCubeOverFill_MostPixels", "ratio", ("<=", 1.6))
for op in ("add", "multiply", "divide", "sqrt", "to_double", "truncate", "from_integer"):
    add(f"integer / x87 arithmetic: {op.replace('_', ' ')}", arithmetic, f"BM_SoftOverX87/{op}", "ratio")
    add("  ns per operation, integer", arithmetic, f"BM_SoftOverX87/{op}", "soft_ns")
for name in ("RotatePoint", "ProjectPoint"):
    add(f"integer / x87 arithmetic: {name}'s work per call", arithmetic, f"BM_{name}SoftOverX87", "ratio")
    add("  ns per call, integer", arithmetic, f"BM_{name}SoftOverX87", "soft_ns")
    add("  ns per call, x87", arithmetic, f"BM_{name}SoftOverX87", "x87_ns")
add("raster: clear + 12 lines reaching 7000 px out / fill", raster, "BM_FrameOverFill", "ratio")
add("raster: line with ends 2e6 px out / short line", raster, "BM_FarLineOverShortLine", "ratio", ("<=", 1.1))
add("raster: line missing the picture / short line", raster, "BM_MissingLineOverShortLine", "ratio")
def su(what, key, target=None):
    rows.append((what, startup.get(key), target))
su("start to first frame / minimal window", "start_ratio", ("<=", 1.1))
su("resident memory above minimal window, MiB", "rss_extra_mib", ("<=", 3.0))
su("key to changed frame / minimal window", "key_ratio", ("<=", 1.1))
su("CPU per key / minimal window", "key_cpu_ratio")
if windows:
    rows.append(("wine: start to first frame / minimal Win32 window", windows.get("start_ratio"), ("<=", 1.1)))
    rows.append(("wine: key to changed frame / minimal Win32 window", windows.get("key_ratio"), None))

width = max(len(r[0]) for r in rows)
print(f"{'measure':<{width}}  {'value':>9}  {'target':>7}  ")
print("-" * (width + 26))
failed = 0
for what, value, target in rows:
    shown = "     n/a" if value is None else f"{value:9.3f}"
    goal = f"{target[0]}{target[1]:g}" if target else ""
    verdict = ""
    if target and value is not None:
        ok = value <= target[1]
        verdict = "ok" if ok else "MISSED"
        failed += not ok
    print(f"{what:<{width}}  {shown:>9}  {goal:>7}  {verdict}")
if startup:
    print(f"\nstart-up: kubik {startup['kubik_start_ms']:.1f} ms, minimal {startup['minimal_start_ms']:.1f} ms; "
          f"memory {startup['kubik_rss_mib']:.1f} / {startup['minimal_rss_mib']:.1f} MiB; "
          f"key {startup['kubik_key_ms']:.2f} / {startup['minimal_key_ms']:.2f} ms "
          f"({startup['runs']} starts, {startup['keys']} keys)")
if windows:
    print(f"under wine: kubik.exe {windows['kubik_start_ms']:.1f} ms, minimal {windows['minimal_start_ms']:.1f} ms; "
          f"key {windows['kubik_key_ms']:.2f} / {windows['minimal_key_ms']:.2f} ms "
          f"({windows['runs']} starts, {windows['keys']} keys)")
print(f"{failed} target(s) missed")
EOF
