#!/usr/bin/env bash
# Writes the kinds of source users bring, small and short, generated from the encoder's lavfi
# sources so that no media is committed. Usage: tools/realmedia.sh <folder> [seconds]
# The encoder is $FFMPEG, else the ffmpeg on PATH. Prints one line per file: label, then path.
set -euo pipefail
folder=$1
seconds=${2:-3}
ffmpeg=${FFMPEG:-ffmpeg}
mkdir -p "$folder"
cd "$folder"

run() {
    "$ffmpeg" -hide_banner -nostdin -loglevel error -y "$@"
}

tone="sine=frequency=440:sample_rate=44100:duration=$seconds"
# Six different tones, so that a down-mix that drops a channel shows in a test.
surround() {
    local tones="" frequency
    for frequency in 330 440 550 660 770 880; do
        tones+="${tones:+|}0.3*sin($frequency*2*PI*t)"
    done
    echo "aevalsrc=$tones:channel_layout=5.1(side):sample_rate=$1:duration=$seconds"
}

# The three clips the tests have always used.
run -f lavfi -i "testsrc2=size=320x240:rate=25:duration=$seconds" -f lavfi -i "$tone" \
    -c:v mpeg4 -q:v 2 -c:a libmp3lame -shortest avi-320x240.avi
run -f lavfi -i "testsrc2=size=640x360:rate=25:duration=$seconds" -f lavfi -i "$tone" \
    -c:v libx264 -preset ultrafast -pix_fmt yuv420p -c:a aac -shortest mp4-640x360.mp4
run -f lavfi -i "$tone" plain.wav

# A camera's 1080p HEVC, 10 bits, with 5.1 sound in Matroska.
run -f lavfi -i "testsrc2=size=1920x1080:rate=25:duration=$seconds" -f lavfi -i "$(surround 48000)" \
    -c:v libx265 -preset ultrafast -x265-params log-level=error -pix_fmt yuv420p10le \
    -c:a aac -shortest hevc10-1080p-51.mkv

# A phone's portrait clip: the picture stored on its side with a 90 degree display matrix, and
# pictures at irregular times. Older encoders set the matrix from the rotate tag, newer ones
# only from -display_rotation.
run -f lavfi -i "testsrc2=size=1920x1080:rate=30:duration=$seconds" -f lavfi -i "$tone" \
    -vf "setpts='(N+floor(N/5)*0.4)/30/TB'" -vsync passthrough -c:v libx264 -preset ultrafast \
    -pix_fmt yuv420p -c:a aac -shortest on-its-side.mkv
options=$("$ffmpeg" -hide_banner -h full 2>/dev/null || true)
if [[ $options == *-display_rotation* ]]; then
    run -display_rotation 90 -i on-its-side.mkv -c copy phone-portrait-vfr.mp4
else
    run -i on-its-side.mkv -c copy -metadata:s:v:0 rotate=90 phone-portrait-vfr.mp4
fi
rm -f on-its-side.mkv

# Broadcast PAL: 50 moving fields a second woven into 25 interlaced pictures, MPEG-2 with AC-3.
run -f lavfi -i "testsrc2=size=720x576:rate=50:duration=$seconds" -f lavfi -i "$tone" \
    -vf "tinterlace=mode=interleave_top,setfield=tff" -c:v mpeg2video -flags +ildct+ilme \
    -top 1 -b:v 6M -aspect 4:3 -c:a ac3 -ar 48000 -shortest -f dvd interlaced-pal.mpg

# Matroska with two audio languages and two subtitle tracks.
for language in eng deu; do
    {
        echo 1
        echo "00:00:00,000 --> 00:00:01,000"
        echo "$language one"
        echo
        echo 2
        echo "00:00:01,000 --> 00:00:02,000"
        echo "$language two"
    } >"subtitles-$language.srt"
done
run -f lavfi -i "testsrc2=size=640x360:rate=25:duration=$seconds" -f lavfi -i "$tone" \
    -f lavfi -i "sine=frequency=660:sample_rate=48000:duration=$seconds" \
    -i subtitles-eng.srt -i subtitles-deu.srt -map 0:v -map 1:a -map 2:a -map 3:s -map 4:s \
    -c:v libx264 -preset ultrafast -pix_fmt yuv420p -c:a aac -c:s subrip \
    -metadata:s:a:0 language=eng -metadata:s:a:1 language=deu -metadata:s:a:1 title=Deutsch \
    -metadata:s:s:0 language=eng -metadata:s:s:1 language=deu two-languages.mkv
rm -f subtitles-eng.srt subtitles-deu.srt

# A studio recording: 96 kHz, 24 bits, six channels.
run -f lavfi -i "$(surround 96000)" -c:a flac -sample_fmt s32 -bits_per_raw_sample 24 studio-96k-24bit-6ch.flac

# A song with tags and a cover picture.
run -f lavfi -i "testsrc2=size=300x300:rate=1" -frames:v 1 cover.png
run -f lavfi -i "$tone" -i cover.png -map 0:a -map 1:v -c:a libmp3lame -c:v png \
    -disposition:v attached_pic -metadata:s:v title="Album cover" \
    -metadata:s:v comment="Cover (front)" -metadata title="A Song" -metadata artist="A Band" \
    -metadata album="An Album" -id3v2_version 3 song-with-cover.mp3
rm -f cover.png

# Cinema 4K, and a size no codec that halves its chroma can store as it is.
run -f lavfi -i "testsrc2=size=4096x2160:rate=24:duration=$seconds" -f lavfi -i "$tone" \
    -c:v libx264 -preset ultrafast -pix_fmt yuv420p -c:a aac -shortest cinema-4096x2160.mp4
run -f lavfi -i "testsrc=size=321x241:rate=25:duration=$seconds" -f lavfi -i "$tone" \
    -c:v ffv1 -pix_fmt yuv420p -c:a flac -shortest odd-321x241.mkv

# A download cut short: the header promises the whole length, 40 % of the bytes are there.
run -f lavfi -i "testsrc2=size=320x240:rate=25:duration=$((seconds * 3))" \
    -f lavfi -i "sine=frequency=440:duration=$((seconds * 3))" -c:v libx264 -preset ultrafast \
    -pix_fmt yuv420p -c:a aac -shortest whole.mkv
size=$(stat -c %s whole.mkv)
head -c $((size * 40 / 100)) whole.mkv >truncated-40pc.mkv
rm -f whole.mkv

for file in avi-320x240.avi mp4-640x360.mp4 plain.wav hevc10-1080p-51.mkv \
    phone-portrait-vfr.mp4 interlaced-pal.mpg two-languages.mkv studio-96k-24bit-6ch.flac \
    song-with-cover.mp3 cinema-4096x2160.mp4 odd-321x241.mkv truncated-40pc.mkv; do
    echo "${file%%.*} $PWD/$file"
done
