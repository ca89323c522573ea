#!/bin/sh
# Compares the "Better" quality step with a chosen bitrate of 2048k and with no choice, at 720p,
# for H.264 and VP9: size, PSNR and SSIM against a lossless source. Two sources: a clean moving
# test picture, which a fixed bitrate overpays, and the same with grain, which it starves.
# Usage: bench/qualitysteps.sh [ffmpeg]
set -eu
ffmpeg=${1:-ffmpeg}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Frame by frame, whatever time base each container rounds its times to.
compare() {
    "$ffmpeg" -i "$1" -i "$source" \
        -lavfi "[0:v]settb=1/30,setpts=N[a];[1:v]settb=1/30,setpts=N[b];[a][b]$2" -f null - 2>&1
}

measure() {
    name=$1
    extension=$2
    shift 2
    output="$work/$name.$extension"
    "$ffmpeg" -v error -y -i "$source" "$@" "$output"
    size=$(wc -c <"$output")
    psnr=$(compare "$output" psnr |
        sed -n 's/.*average:\([0-9.]*\).*/\1/p' | tail -n 1)
    ssim=$(compare "$output" ssim |
        sed -n 's/.*All:\([0-9.]*\).*/\1/p' | tail -n 1)
    printf '%-16s %9d bytes  PSNR %s dB  SSIM %s\n' "$name" "$size" "$psnr" "$ssim"
}

for grain in 0 3; do
    # Nut keeps the exact frame times, so that no encoder drops or repeats a frame.
    source="$work/source.nut"
    "$ffmpeg" -v error -y -f lavfi \
        -i "testsrc2=s=1280x720:r=30:d=4,noise=alls=$grain:allf=t,format=yuv420p" -c:v ffv1 \
        "$source"
    echo "grain $grain:"
    # The switches are those the MP4 and WEBM formats and quality.xml give.
    measure h264-none mp4 -vcodec libx264
    measure h264-2048k mp4 -vcodec libx264 -b 2048k
    measure h264-better mp4 -vcodec libx264 -crf 21 -preset slow
    vp9="-vcodec libvpx-vp9 -cpu-used 4 -row-mt 1"
    # shellcheck disable=SC2086
    measure vp9-none webm $vp9 -b:v 0 -crf 32
    # shellcheck disable=SC2086
    measure vp9-2048k webm $vp9 -b 2048k
    # shellcheck disable=SC2086
    measure vp9-better webm $vp9 -b:v 0 -crf 28
done
