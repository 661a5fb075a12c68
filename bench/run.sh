#!/usr/bin/env bash
# Times zarn-bench against the standard tools on the same data, in the same run, and prints a
# table of medians, ratios and targets; then the peak memory per listed file and the
# micro-benchmarks. Not run by CI: it needs several GB of disk and a quarter of an hour. The
# finder is compared with bfs and fd as well (scripts/install-deps.sh installs them); a tool that
# is missing leaves its row out. The finder window is timed against zarn-bench find on two more
# trees, one of them shaped as bench/usr_shape.txt records.
#
#   bench/run.sh [WORK_DIR]
#
#   WORK_DIR      where the data sets live (default /tmp/zarn-bench); kept between runs, so only
#                 the first run pays for making them. Sets that do not fit the free space (or
#                 inodes) are skipped and say so.
#   ZARN_BUILD    the build directory holding zarn-bench (default build)
#   REPEATS       timed runs of each command (default 5; scans of up to 100,000 files twice as
#                 many and one more; scans of 1,000,000 files and tree deletions 3)
#   ONLY          some of: scan copy move find deltree selection live memory micro (default all)
#
# Each measurement is preceded by one untimed run of every command compared (warm caches for
# all alike; caches cannot be dropped without privileges), and runs alternate between Zarn and
# the tool. Times are wall-clock medians. Flat directories hold sparse files (sizes 0 B..100 MB
# without the blocks; the scan reads only sizes); the files that are copied, moved, searched and
# deleted hold real data.
set -euo pipefail
export LC_ALL=${LC_ALL:-C.UTF-8}

root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZARN_BUILD:-$root/build}
[[ $build = /* ]] || build=$root/$build
work=${1:-/tmp/zarn-bench}
repeats=${REPEATS:-5}
large_repeats=$(( repeats < 3 ? repeats : 3 ))
zb=$build/zarn-bench
zbw=$build/zarn-bench-window
zbs=$build/zarn-bench-selection
data=$build/bench/zarn_bench_data
micro=$build/bench/zarn_micro_bench
call_floor=$build/bench/zarn_call_floor
only=" ${ONLY:-scan copy move find deltree selection live memory micro} "
wanted() { [[ $only = *" $1 "* ]]; }

for tool in "$zb" "$zbs" "$data"; do
    [[ -x $tool ]] || { echo "missing $tool: build with -DZARN_BUILD_BENCH=ON first" >&2; exit 1; }
done
mkdir -p "$work"
work=$(cd "$work" && pwd)

# ---- data sets ---------------------------------------------------------------------------

reserve=$(( 1 << 30 )) # left free whatever the sets need
avail_bytes() { df -B1 --output=avail "$work" | tail -1 | tr -d ' '; }
avail_inodes() { df --output=iavail "$work" | tail -1 | tr -d ' '; }

# fits BYTES INODES: true when a set of that size fits beside the reserve.
fits() {
    local inodes
    inodes=$(avail_inodes)
    (( $(avail_bytes) - reserve > $1 )) && { [[ $inodes = - ]] || (( inodes > $2 + 1000 )); }
}

declare -A have
# make_set NAME BYTES INODES COMMAND...: made once, marked complete by a stamp beside it.
make_set() {
    local name=$1 bytes=$2 inodes=$3
    shift 3
    if [[ -e $work/.done-$name ]]; then
        have[$name]=1
        return
    fi
    rm -rf "${work:?}/$name"
    if ! fits "$bytes" "$inodes"; then
        echo "skipped data set $name: needs $((bytes >> 20)) MiB and $inodes inodes" >&2
        return
    fi
    echo "making data set $name ..." >&2
    "$@"
    touch "$work/.done-$name"
    have[$name]=1
}

# Only the sets of the parts asked for are made.
flat_sizes=(1000 10000 100000 1000000)
if wanted scan || wanted memory || wanted live; then
    for n in "${flat_sizes[@]}"; do
        make_set "flat$n" $(( n * 64 + (1 << 20) )) "$n" "$data" flat "$work/flat$n" "$n"
    done
fi
wanted memory && make_set empty 4096 1 mkdir -p "$work/empty"
if wanted copy; then
    make_set big1g $(( 2 * (1 << 30) + (1 << 20) )) 2 "$data" big "$work/big1g" $(( 1 << 30 ))
    make_set small4k $(( 2 * 10000 * 4096 + (1 << 20) )) 20000 "$data" small "$work/small4k" 10000 4096
fi
wanted move && make_set move10k $(( 10000 * 4096 + (1 << 20) )) 10000 bash -c "'$data' small '$work/move10k' 10000 4096 && mkdir -p '$work/move10k-to'"
selection_sizes=(1000 10000)
if wanted selection; then
    for n in "${selection_sizes[@]}"; do
        make_set "selection$n" $(( 3 * n * 4096 + (1 << 20) )) $(( 3 * n )) "$data" small "$work/selection$n" "$n" 4096
    done
fi
if wanted find || wanted deltree; then
    make_set tree200k $(( 2 * 220000 * 4096 )) 440000 "$data" tree "$work/tree200k"
fi
if wanted find && [[ -x $zbw ]]; then
    make_set tree50k $(( 61000 * 4096 )) 61000 "$data" tree "$work/tree50k" 10000 5
    make_set usrshape $(( 19000 * 4096 )) 168000 "$data" shaped "$work/usrshape" "$root/bench/usr_shape.txt"
fi

# ---- timing ------------------------------------------------------------------------------

declare -A samples
now_us() { echo "${EPOCHREALTIME/./}"; }

# timed KEY COMMAND...: runs it once with output discarded; records microseconds under KEY.
timed() {
    local key=$1 start end
    shift
    start=$(now_us)
    if ! "$@" >/dev/null 2>"$work/.last-error"; then
        echo "failed: $* ($(head -c 300 "$work/.last-error"))" >&2
        exit 1
    fi
    end=$(now_us)
    samples[$key]+="$(( end - start )) "
}

median_us() {
    local -a v
    read -r -a v <<<"${samples[$1]}"
    mapfile -t v < <(printf '%s\n' "${v[@]}" | sort -n)
    local n=${#v[@]}
    if (( n % 2 )); then echo "${v[n / 2]}"; else echo $(( (v[n / 2 - 1] + v[n / 2]) / 2 )); fi
}

rows=()
input_line=""
window_lines=()
# row OPERATION DATA ZARN_KEY TOOL_NAME TOOL_KEY TARGET: one line of the table (TARGET "-": none).
row() {
    local z t ratio verdict=""
    z=$(median_us "$3")
    t=$(median_us "$5")
    ratio=$(awk -v z="$z" -v t="$t" 'BEGIN { printf "%.2f", z / t }')
    if [[ $6 != - ]]; then
        verdict=$(awk -v r="$ratio" -v g="$6" 'BEGIN { print (r <= g ? "PASS" : "MISS") }')
    fi
    rows+=("$(printf '| %-28s | %-17s | %9.3f | %-24s | %9.3f | %6s | %7s | %-4s |' "$1" "$2" \
        "$(awk -v x="$z" 'BEGIN { print x / 1e6 }')" "$4" "$(awk -v x="$t" 'BEGIN { print x / 1e6 }')" \
        "$ratio" "$( [[ $6 = - ]] && echo - || echo "<= $6")" "$verdict")")
}

sorts=(name size date extension)

bench_scan() {
    local n=$1 dir=$work/flat$1 runs=$(( 2 * repeats + 1 )) s r k
    (( n >= 1000000 )) && runs=$large_repeats
    local -a ls_cmd=(ls -l "$dir") find_cmd=(find "$dir" -maxdepth 1 -printf '%s %T@ %f\n')
    for s in "${sorts[@]}"; do "$zb" scan "$dir" --sort "$s" >/dev/null; done
    "${ls_cmd[@]}" >/dev/null
    "${find_cmd[@]}" >/dev/null
    # Each round starts one command further on, so that no command always follows the same one.
    local -a order=(name ls size find date extension)
    for (( r = 0; r < runs; ++r )); do
        for (( k = 0; k < ${#order[@]}; ++k )); do
            case ${order[(k + r) % ${#order[@]}]} in
                ls) timed "ls-$n" "${ls_cmd[@]}" ;;
                find) timed "find-printf-$n" "${find_cmd[@]}" ;;
                *) s=${order[(k + r) % ${#order[@]}]}; timed "scan-$s-$n" "$zb" scan "$dir" --sort "$s" ;;
            esac
        done
    done
    local count
    count=$(printf "%'d" "$n")
    local goal_ls=- goal_find=- goal_sort=-
    if (( n >= 100000 )); then goal_ls=0.25 goal_find=0.5; fi
    if (( n == 100000 )); then goal_sort=1.1; fi
    row "scan, sort by name" "$count files" "scan-name-$n" "ls -l" "ls-$n" "$goal_ls"
    row "scan, sort by name" "$count files" "scan-name-$n" "find -maxdepth 1 -printf" "find-printf-$n" "$goal_find"
    for s in size date extension; do
        row "scan, sort by $s" "$count files" "scan-$s-$n" "zarn, sort by name" "scan-name-$n" "$goal_sort"
    done
    if (( n >= 1000000 )) && [[ -x $zbw ]]; then
        bench_window "$n"
    fi
}

# self_timed KEY COMMAND...: the command prints its own seconds; records them under KEY.
self_timed() {
    local key=$1 seconds
    shift
    seconds=$("$@" 2>"$work/.last-error") || { echo "failed: $* ($(head -c 300 "$work/.last-error"))" >&2; exit 1; }
    samples[$key]+="$(awk -v s="$seconds" 'BEGIN { printf "%d", s * 1e6 }') "
}

# The main window to its first 20 rows: at start-up on the directory, and after a press on it
# in the tree; against the scan of the same directory, timed between them.
bench_window() {
    local n=$1 dir=$work/flat$1 r count
    count=$(printf "%'d" "$n")
    "$zbw" start "$dir" >/dev/null 2>&1
    for (( r = 0; r < repeats; ++r )); do
        timed "window-scan-$n" "$zb" scan "$dir" --sort name
        self_timed "window-start-$n" "$zbw" start "$dir"
        self_timed "window-click-$n" "$zbw" click "$dir"
    done
    row "main window start to 20 rows" "$count files" "window-start-$n" "zarn-bench scan" "window-scan-$n" 1.2
    row "tree press to 20 rows" "$count files" "window-click-$n" "zarn-bench scan" "window-scan-$n" 1.2
}

bench_copy_big() {
    local src=$work/big1g dst=$work/big1g-to r
    fresh() { rm -rf "$dst" && mkdir "$dst" && sync; }
    fresh; "$zb" copy "$src" "$dst" >/dev/null
    fresh; cp "$src" "$dst"
    for (( r = 0; r < repeats; ++r )); do
        fresh; timed copy-big "$zb" copy "$src" "$dst"
        cmp -s "$src" "$dst/big1g" || { echo "copy of big1g differs" >&2; exit 1; }
        fresh; timed cp-big cp "$src" "$dst"
    done
    rm -rf "$dst"
    row "copy" "one 1 GiB file" copy-big "cp" cp-big 1.0
}

bench_copy_small() {
    local dst=$work/small4k-to r
    local -a files=("$work"/small4k/*)
    fresh() { rm -rf "$dst" && mkdir "$dst" && sync; }
    fresh; "$zb" copy "${files[@]}" "$dst"
    fresh; cp -rp "${files[@]}" "$dst"
    [[ -x $call_floor ]] && { fresh; "$call_floor" copy "${files[@]}" "$dst"; }
    for (( r = 0; r < repeats; ++r )); do
        fresh; timed copy-small "$zb" copy "${files[@]}" "$dst"
        (( $(find "$dst" -type f | wc -l) == ${#files[@]} )) || { echo "copy of small4k incomplete" >&2; exit 1; }
        fresh; timed cp-small cp -rp "${files[@]}" "$dst"
        [[ -x $call_floor ]] && { fresh; timed copy-floor-small "$call_floor" copy "${files[@]}" "$dst"; }
    done
    rm -rf "$dst"
    row "copy" "10,000 x 4 KiB" copy-small "cp -rp" cp-small 1.0
    if [[ -x $call_floor ]]; then
        row "  its system calls alone" "10,000 x 4 KiB" copy-floor-small "cp -rp" cp-small -
        row "  zarn against them" "10,000 x 4 KiB" copy-small "its system calls alone" copy-floor-small -
    fi
    return 0
}

bench_move() {
    local from=$work/move10k to=$work/move10k-to r
    local -a files=("$from"/*)
    back() { find "$to" -mindepth 1 -maxdepth 1 -exec mv -t "$from" {} + && sync; }
    "$zb" move "${files[@]}" "$to"; back
    mv "${files[@]}" "$to"; back
    [[ -x $call_floor ]] && { "$call_floor" move "${files[@]}" "$to"; back; }
    for (( r = 0; r < repeats; ++r )); do
        timed move-10k "$zb" move "${files[@]}" "$to"; back
        timed mv-10k mv "${files[@]}" "$to"; back
        [[ -x $call_floor ]] && { timed move-floor-10k "$call_floor" move "${files[@]}" "$to"; back; }
    done
    row "move within one file system" "10,000 files" move-10k "mv" mv-10k 1.1
    if [[ -x $call_floor ]]; then
        row "  its system calls alone" "10,000 files" move-floor-10k "mv" mv-10k -
        row "  zarn against them" "10,000 files" move-10k "its system calls alone" move-floor-10k -
    fi
    return 0
}

bench_deltree() {
    local victim=$work/tree200k-del r
    fresh() { rm -rf "$victim" && "$data" tree "$victim" && sync; }
    fresh; "$zb" deltree "$victim" >/dev/null
    fresh; rm -rf "$victim"
    for (( r = 0; r < large_repeats; ++r )); do
        fresh; timed deltree-200k "$zb" deltree "$victim"
        [[ ! -e $victim ]] || { echo "deltree left $victim" >&2; exit 1; }
        fresh; timed rm-200k rm -rf "$victim"
        # The floor of a deletion in pieces: rm -rf of the same pieces side by side, one per
        # processor, then of what is left.
        fresh; timed pieces-200k bash -c "find '$victim' -mindepth 2 -maxdepth 2 -print0 |
            xargs -0 -P $(nproc) -n 1 rm -rf && rm -rf '$victim'"
    done
    row "delete tree" "200,000 files" deltree-200k "rm -rf" rm-200k 0.5
    row "  rm -rf of its pieces side by side" "200,000 files" pieces-200k "rm -rf" rm-200k -
    row "  zarn against them" "200,000 files" deltree-200k "rm -rf of its pieces" pieces-200k -
}

# Copy, move and delete of every file of a directory through the main window (Select All, then
# the command) against zarn-bench running the same operation on the same files; Select All alone
# against a scan of the directory.
bench_selection() {
    local n=$1 set=$work/selection$1 from=$work/selection$1-from to=$work/selection$1-to r op
    local -a files
    fresh() { rm -rf "$from" "$to" && cp -r "$set" "$from" && mkdir "$to" && sync; }
    fresh; files=("$from"/*)
    for op in copy move delete; do
        local -a zb_args=("$op" "${files[@]}") zbs_args=("$op" "$from")
        [[ $op = delete ]] || { zb_args+=("$to"); zbs_args+=("$to"); }
        fresh; "$zb" "${zb_args[@]}" >/dev/null
        fresh; "$zbs" "${zbs_args[@]}" >/dev/null 2>&1
        for (( r = 0; r < repeats; ++r )); do
            fresh; self_timed "selection-$op-$n" "$zbs" "${zbs_args[@]}"
            if [[ $op = delete ]]; then
                [[ -z $(ls -A "$from") ]] || { echo "window delete of $n files left some" >&2; exit 1; }
            else
                (( $(find "$to" -type f | wc -l) == n )) || { echo "window $op of $n files incomplete" >&2; exit 1; }
            fi
            fresh; timed "zb-$op-$n" "$zb" "${zb_args[@]}"
        done
    done
    rm -rf "$from" "$to"
    # Select All alone, against a scan of the same directory.
    for (( r = 0; r < repeats; ++r )); do
        self_timed "selection-select-$n" "$zbs" select "$set"
        timed "zb-scan-selection-$n" "$zb" scan "$set"
    done
    local count goal=-
    count=$(printf "%'d" "$n")
    (( n == 10000 )) && goal=2
    for op in copy move delete; do
        row "$op through the window" "$count x 4 KiB" "selection-$op-$n" "zarn-bench $op" "zb-$op-$n" "$goal"
    done
    row "Select All in the window" "$count x 4 KiB" "selection-select-$n" "zarn-bench scan" "zb-scan-selection-$n" -
}

bench_find() {
    local dir=$work/tree200k pattern='*.txt' r
    local have_bfs='' have_fd=''
    command -v bfs >/dev/null && have_bfs=1
    command -v fdfind >/dev/null && have_fd=1
    # The same question of every tool: files and links, names without regard to case.
    local -a bfs_cmd=(bfs "$dir" -iname "$pattern" -type f,l)
    local -a fd_cmd=(fdfind --unrestricted --glob --ignore-case --type f --type l "$pattern" "$dir")
    "$zb" find "$dir" "$pattern" >/dev/null 2>&1
    find "$dir" -name "$pattern" >/dev/null
    [[ -n $have_bfs ]] && "${bfs_cmd[@]}" >/dev/null
    [[ -n $have_fd ]] && "${fd_cmd[@]}" >/dev/null
    # How long input would wait while the window searches: the longest time between two of the
    # search's chances to let it through, over all the timed runs (each leaves it on stderr).
    local wait_ms=0.0
    for (( r = 0; r < repeats; ++r )); do
        timed find-200k "$zb" find "$dir" "$pattern"
        wait_ms=$(awk -v m="$wait_ms" '/^longest-input-wait-ms/ { if ($2 > m) m = $2 } END { printf "%.1f", m }' \
            "$work/.last-error")
        timed find-name-200k find "$dir" -name "$pattern"
        [[ -n $have_bfs ]] && timed bfs-200k "${bfs_cmd[@]}"
        [[ -n $have_fd ]] && timed fd-200k "${fd_cmd[@]}"
    done
    row "find by pattern *.txt" "200,000 files" find-200k "find -name" find-name-200k 1.2
    [[ -n $have_bfs ]] && row "find by pattern *.txt" "200,000 files" find-200k "bfs -iname" bfs-200k 0.5
    [[ -n $have_fd ]] && row "find by pattern *.txt" "200,000 files" find-200k "fdfind -u -g -i" fd-200k 0.5
    input_line=$(printf 'longest wait for input during a search of the 200,000 files: %s ms (target <= 50: %s)' \
        "$wait_ms" "$(awk -v w="$wait_ms" 'BEGIN { print (w <= 50 ? "PASS" : "MISS") }')")
    return 0
}

# window_find_timed SET COMMAND...: one search of the finder window, which prints its seconds, its
# milliseconds per 1,000 files found in the first and in the last tenth of the results and its
# longest wait for input; records them in microseconds under window-SET-total, -first, -last
# and -stall.
window_find_timed() {
    local set=$1 out total first last stall
    shift
    out=$("$@" 2>"$work/.last-error") || { echo "failed: $* ($(head -c 300 "$work/.last-error"))" >&2; exit 1; }
    read -r total first last stall <<<"$out"
    samples[window-$set-total]+="$(awk -v s="$total" 'BEGIN { printf "%d", s * 1e6 }') "
    samples[window-$set-first]+="$(awk -v ms="$first" 'BEGIN { printf "%d", ms * 1e3 }') "
    samples[window-$set-last]+="$(awk -v ms="$last" 'BEGIN { printf "%d", ms * 1e3 }') "
    samples[window-$set-stall]+="$(( stall * 1000 )) "
}

# The finder window from Search to its final count, every file matching, against zarn-bench find
# on the same tree, timed between the window's runs; then the time per 1,000 files found in the
# first and the last tenth of the results, the window's beside zarn-bench find's, and the
# window's longest wait for input over all runs.
bench_find_window() {
    local set=$1 label=$2 dir=$work/$1 pattern='*.*' r first last
    "$zb" find "$dir" "$pattern" >/dev/null 2>&1
    "$zbw" find "$dir" "$pattern" >/dev/null 2>&1
    for (( r = 0; r < repeats; ++r )); do
        timed "find-$set" "$zb" find "$dir" "$pattern"
        read -r first last < <(awk '/^ms-per-1000-files-in-first-and-last-tenth/ { print $2 * 1e3, $3 * 1e3 }' \
            "$work/.last-error")
        samples[find-$set-first]+="$first "
        samples[find-$set-last]+="$last "
        window_find_timed "$set" "$zbw" find "$dir" "$pattern"
    done
    row "finder window to final count" "$label" "window-$set-total" "zarn-bench find" "find-$set" 1.5
    local stall
    stall=$(printf '%s\n' ${samples[window-$set-stall]} | sort -n | tail -1)
    window_lines+=("$(awk -v l="$label" -v f="$(median_us "window-$set-first")" -v t="$(median_us "window-$set-last")" \
        -v ff="$(median_us "find-$set-first")" -v ft="$(median_us "find-$set-last")" -v s="$stall" 'BEGIN {
        printf "finder window, %s: %.2f ms per 1,000 files found in the first tenth, %.2f in the last: %.2f times (target <= 1.2: %s; zarn-bench find %.2f and %.2f); longest wait for input %d ms (target <= 50: %s)",
            l, f / 1e3, t / 1e3, (f > 0 ? t / f : 0), (t <= 1.2 * f ? "PASS" : "MISS"), ff / 1e3, ft / 1e3,
            s / 1e3, (s <= 50e3 ? "PASS" : "MISS") }')")
}

if wanted scan; then
    for n in "${flat_sizes[@]}"; do
        [[ -n ${have[flat$n]:-} ]] && { echo "timing scans of $n files ..." >&2; bench_scan "$n"; }
    done
fi
if wanted copy; then
    [[ -n ${have[big1g]:-} ]] && { echo "timing copies of 1 GiB ..." >&2; bench_copy_big; }
    [[ -n ${have[small4k]:-} ]] && { echo "timing copies of 10,000 files ..." >&2; bench_copy_small; }
fi
if wanted move && [[ -n ${have[move10k]:-} ]]; then
    echo "timing moves ..." >&2
    bench_move
fi
if wanted find && [[ -n ${have[tree200k]:-} ]]; then
    echo "timing finds ..." >&2
    bench_find
fi
if wanted find && [[ -x $zbw ]]; then
    echo "timing the finder window ..." >&2
    [[ -n ${have[tree50k]:-} ]] && bench_find_window tree50k "50,000 in 10,000 dirs"
    [[ -n ${have[usrshape]:-} ]] && bench_find_window usrshape "149,187 shaped as /usr"
fi
if wanted deltree; then
    if fits $(( 220000 * 4096 )) 220000; then
        echo "timing tree deletions ..." >&2
        bench_deltree
    else
        echo "skipped tree deletion: no room for a second tree" >&2
    fi
fi

if wanted selection; then
    for n in "${selection_sizes[@]}"; do
        [[ -n ${have[selection$n]:-} ]] && { echo "timing $n selected files through the window ..." >&2; bench_selection "$n"; }
    done
fi

# ---- live view ---------------------------------------------------------------------------

# The window on 1,000,000 files while a file is made and removed there without pause, then new
# files made one at a time: the worst of the runs.
live_line=""
if wanted live && [[ -n ${have[flat1000000]:-} && -x $zbw ]]; then
    echo "timing the live view of 1,000,000 files ..." >&2
    rescans=0 stall=0 arrival=0
    for (( r = 0; r < large_repeats; ++r )); do
        read -r rs st ar < <("$zbw" churn "$work/flat1000000" 2>/dev/null)
        rescans=$(awk -v a="$rescans" -v b="$rs" 'BEGIN { print (b > a ? b : a) }')
        (( st > stall )) && stall=$st
        (( ar > arrival )) && arrival=$ar
    done
    live_line=$(printf 'live view of 1,000,000 files: %s rescans a second while a file comes and goes without pause; longest stall %d ms (target <= 50: %s); new file to its row %d ms (target <= 100: %s)' \
        "$rescans" "$stall" "$( (( stall <= 50 )) && echo PASS || echo MISS)" \
        "$arrival" "$( (( arrival <= 100 )) && echo PASS || echo MISS)")
fi

# ---- memory ------------------------------------------------------------------------------

peak_kib() { "$zb" --report-memory scan "$1" 2>&1 >/dev/null | awk '/^peak-rss-kib/ { print $2 }'; }
memory_line=""
if wanted memory && [[ -n ${have[flat1000000]:-} ]]; then
    full=$(peak_kib "$work/flat1000000")
    bare=$(peak_kib "$work/empty")
    per_file=$(( (full - bare) * 1024 / 1000000 ))
    memory_line=$(printf 'peak memory of scan: %d KiB for 1,000,000 files, %d KiB for none: %d bytes per file (target <= 200: %s)' \
        "$full" "$bare" "$per_file" "$( (( per_file <= 200 )) && echo PASS || echo MISS)")
fi

# ---- report ------------------------------------------------------------------------------

echo
echo "Zarn against the standard tools: medians of $repeats runs (scans: $(( 2 * repeats + 1 )), $large_repeats on 1,000,000 files), seconds"
echo "($(nproc) CPUs, $(df --output=fstype "$work" | tail -1) at $work, LC_ALL=$LC_ALL)"
echo
printf '| %-28s | %-17s | %9s | %-24s | %9s | %6s | %7s | %-4s |\n' operation data zarn "compared with" time ratio target ""
printf '|%s|%s|%s|%s|%s|%s|%s|%s|\n' "$(printf -- '-%.0s' {1..30})" "$(printf -- '-%.0s' {1..19})" \
    "$(printf -- '-%.0s' {1..11})" "$(printf -- '-%.0s' {1..26})" "$(printf -- '-%.0s' {1..11})" \
    "$(printf -- '-%.0s' {1..8})" "$(printf -- '-%.0s' {1..9})" "$(printf -- '-%.0s' {1..6})"
printf '%s\n' "${rows[@]}"
echo
[[ -n $memory_line ]] && echo "$memory_line"
[[ -n $input_line ]] && echo "$input_line"
(( ${#window_lines[@]} )) && printf '%s\n' "${window_lines[@]}"
[[ -n $live_line ]] && echo "$live_line"

if wanted micro && [[ -x $micro ]]; then
    echo
    echo "micro-benchmarks:"
    micro_out=$("$micro" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true 2>&1 | grep -v '^\*\*\*WARNING')
    echo "$micro_out"
    at20=$(awk '$1 == "BM_ListView/20_median" { print $2 }' <<<"$micro_out")
    at1m=$(awk '$1 == "BM_ListView/1000000_median" { print $2 }' <<<"$micro_out")
    if [[ -n $at20 && -n $at1m ]]; then
        echo
        awk -v a="$at20" -v b="$at1m" 'BEGIN { printf "scroll redraw (list view of 20 rows): %s ns at 20 entries, %s ns at 1,000,000: ratio %.2f\n", a, b, b / a }'
    fi
fi
