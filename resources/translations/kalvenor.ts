<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1">
<context>
    <name>CAboutDialog</name>
    <message>
        <source>About Kalvenor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Built with Qt %1, running on Qt %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Encoder: not found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Encoder: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its version could not be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Encoder: %1
%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GNU General Public License, version 3 or later</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Free software under the %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Product page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contact</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Closes the About box</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CApplication</name>
    <message>
        <source>Kalvenor</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CBatchEndAction</name>
    <message>
        <source>Going to sleep in %1 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shutting down in %1 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quitting Kalvenor in %1 s</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CBatchEndBanner</name>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancels what was to happen once the batch ended</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The system refused: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CBatchNotifier</name>
    <message>
        <source>Batch finished with failures</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Batch finished</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CBatchPanel</name>
    <message>
        <source>Open Directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%p% - %1 elapsed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%p% - %1 elapsed, %2 left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Convert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stops the running batch (Ctrl+Return)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Converts the checked, ready files (Ctrl+Return)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%p% - paused (Ctrl+P resumes), %1 elapsed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CBatchReport</name>
    <message>
        <source>%1 converted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 converted with warnings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 skipped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 interrupted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 source moved to the trash</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 sources moved to the trash</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>nothing converted</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CBatchSettingsDialog</name>
    <message>
        <source>Batch Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When the output exists:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Simultaneous conversions:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adding a folder:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Include subfolders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Encoder:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beside the program, then on the search path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the encoder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default encoder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uses the encoder beside the program or on the search path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use the encoder beside the program or on the search path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rename</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the Encoder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chooses the encoder program that converts and reads the files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Closes without changing the settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keeps these settings for the next batches</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot be used: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Converted files:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep the source&apos;s file date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>After a verified conversion:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When the batch ends:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Watch folders:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Watch folders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folders whose new files are converted as they arrive, each to its format and output folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add a watch folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chooses a folder to watch and the folder its files are converted into</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add a folder to watch, converting to the chosen format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove the watch folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stops watching the chosen folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop watching the chosen folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep the source</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move the source to the trash</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do nothing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sleep</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shut down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit Kalvenor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>beside each file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>into %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2, %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 to %2, %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the Folder to Watch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose Where Its Files Go (Cancel: beside each file)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CCatalogue</name>
    <message>
        <source>3GP format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3GP2 format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>raw AAC (experimental)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>raw AC-3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio IFF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3GPP AMR file format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Monkey&apos;s audio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ASF format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SSA/ASS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SUN AU format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AVI format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flash 9 (AVM2) format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DV video format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MPEG-2 PS format (DVD VOB)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adobe Filmstrip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FLI/FLC/FLX animation format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>raw FLAC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FLV format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GIF Animation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GXF format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>raw H.261</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>raw H.263</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>raw H.264 video format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>iPod H.264 MP4 format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>raw MPEG-4 video format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Matroska file format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>raw MJPEG video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MOV format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MPEG audio layer 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MPEG audio layer 3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MPEG-4 video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MPEG-1 System format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NUT format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ogg video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ogg audio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PSP MP4 format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RealMedia format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SoX native format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MPEG-2 PS format (VOB)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flash format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>raw TrueHD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MPEG-1 System format (VCD)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WAV format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Windows Media Audio 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Windows Media Audio 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Windows Media Video 7</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Windows Media Video 8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MPEG-4 audio (AAC)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opus audio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WebM video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Windows Media Audio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MPEG transport stream</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AVCHD video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blu-ray transport stream</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MPEG program stream</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>fps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bitrate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Matroska, streams copied</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MPEG-4 video, H.265 (HEVC)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quality</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Balanced</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Smaller</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Better</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loudness</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Phone and web — MP4 H.264 720p</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Small — MP4 H.265</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Web — WebM VP9</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Archive — MKV, streams copied where possible</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Music — MP3 V0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Music — FLAC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Podcast — Opus 64k mono, loudness −16 LUFS</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CCommandLine</name>
    <message>
        <source>Show this help.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the version and the encoder found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Converts media files with ffmpeg.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Files and folders to add (or, with --convert, to convert).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose one of %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 needs --convert.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 takes no files.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--convert needs at least one file or folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List the output formats and whether the installed encoder writes them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The output format (see --list-formats).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder for the converted files (default: beside each source).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dir</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The frame size.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The frame rate.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The video bitrate.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The audio sample rate.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The audio bitrate.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>How many conversions run at once.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Include the folders&apos; subfolders.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When an output file exists already: rename (default), skip or overwrite.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print only the jobs that did not convert.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[FILE|FOLDER...]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print the program&apos;s debug lines on standard error, for bug reports.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move each source to the trash once its result has decoded whole and is as long as the source.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When the batch has ended: put the machine to sleep or shut it down, after 60 seconds in which Ctrl+C cancels.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Convert each file that arrives in the folder once it is complete, until Ctrl+C; needs --format.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--then cannot be used with --watch, which runs until it is stopped.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--watch takes no other files or folders.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Convert on these machines too, in GNU parallel&apos;s --sshlogin form, for example 4/user@a,8/user@b,: (&quot;:&quot; is this machine).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Convert only share K of N of the files, as a job array&apos;s task K does.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Be a node of a conversion on other machines (with --convert or --version).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>With --worker: the name of the result.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--result needs --worker.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--worker needs --convert or --version.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--worker takes neither --hosts nor --shard.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--worker converts one file and needs --result.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep the queue in this file: run again after a crash, the same command goes on where it stopped and converts nothing twice.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List the presets and whether the installed encoder can use them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Convert the files and folders given, without a window; needs --format or --preset.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A preset&apos;s format and options (see --list-presets); the options given as well change it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The video quality, where no video bitrate is given.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The number of audio channels.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The audio quality, where no audio bitrate is given.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normalise the loudness to this many LUFS (EBU R128).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose one of --format, --preset.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--convert needs --format (see --list-formats) or --preset (see --list-presets).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--watch needs --format (see --list-formats) or --preset (see --list-presets).</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CConsoleConversion</name>
    <message>
        <source>Unknown format &quot;%1&quot;. The formats are: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--%1 is not offered.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--%1 cannot be &quot;%2&quot;. It can be: %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--jobs takes a number from 1 to %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--on-exists cannot be &quot;%1&quot;. It can be: rename, skip, overwrite.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The output folder %1 does not exist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 file left out: not an accepted input.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 files left out: not an accepted input.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing to convert.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: failed: no such file or folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>converted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>skipped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>interrupted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1. See --list-formats for the formats it writes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stopping: the running conversions end without leaving files. Press Ctrl+C again to end them at once.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ending the running conversions at once.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: failed: its name is not valid UTF-8, and Kalvenor reads only UTF-8 names</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>converted with warnings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Watching %1; press Ctrl+C to stop.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancelled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1; press Ctrl+C to cancel.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The system refused: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--then cannot be &quot;%1&quot;. It can be: sleep, shutdown.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder to watch, %1, does not exist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--shard takes K/N, a share K from 0 to N-1 of N shares, for example 0/4; not &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The queue file could not be read. It was kept as %1, and the queue starts empty.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Removed 1 unfinished conversion folder left by a run that ended before its batch.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Removed %1 unfinished conversion folders left by a run that ended before its batch.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown preset &quot;%1&quot;. The presets are: %2.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CConsoleMode</name>
    <message>
        <source>Try --help.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Encoder: none found
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Encoder: %1 (%2)
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no encoder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CConversionEngine</name>
    <message>
        <source>The output folder %1 does not exist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot write to %1: permission denied</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No space left on device while writing %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 already exists</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot write to %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The encoder stopped responding.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot rename the finished file to %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The encoder wrote nothing to %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it did not start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The encoder found at %1 cannot be started: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The encoder chosen in Batch Settings, %1, cannot be started: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The batch stopped; the files not converted yet stay Ready.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is no longer there</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Interrupted when Kalvenor stopped; will convert again</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CEmptyTableHint</name>
    <message>
        <source>Drop media files here, or use Add File and Add Folder</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CEncoderLocator</name>
    <message>
        <source>ffmpeg was not found beside Kalvenor or on the search path. Install it (on Debian or Ubuntu: sudo apt install ffmpeg) and start Kalvenor again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is not a full path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The encoder chosen in Batch Settings, %1, cannot be used: %2. Choose ffmpeg there, or clear the choice to use the one beside Kalvenor or on the search path.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>there is no such file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is not a file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is not a program that can be started</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it does not answer as ffmpeg does</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CEncoderLog</name>
    <message>
        <source>[... %1 characters left out ...]
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CEncoderOutputDialog</name>
    <message>
        <source>Encoder Output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Closes the encoder&apos;s output</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CFailureCauses</name>
    <message>
        <source>{format} cannot store audio at this sample rate; choose {1} under {option:Frequency} in Media Options.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>{format} stores audio up to {2} kHz, not {1} Hz; choose a lower {option:Frequency} in Media Options.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>{format} cannot store audio at the source&apos;s sample rate; choose another {option:Frequency} in Media Options, such as 48000.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>{format} stores at most {2} audio channels, and the source has {1}.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>{format} cannot store the source&apos;s audio channels as they are.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>{format} needs an even picture width and height, and this picture is {1}; choose another {option:Size} in Media Options.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>{format} needs a picture width and height divisible by {1}; choose another {option:Size} in Media Options.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>{format} cannot store a picture 4096 pixels wide or high; choose a smaller {option:Size} in Media Options.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>{format} stores pictures up to {1}; choose a smaller {option:Size} in Media Options.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>{format} cannot store a picture this large; choose 1280x720 or smaller under {option:Size} in Media Options.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>{format} cannot store a {1} picture, only the sizes the encoder lists; choose one of them under {option:Size} in Media Options.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>{format} stores only PAL (720x576) or NTSC (720x480) pictures; choose one of them under {option:Size} in Media Options.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>{format} stores only {1} pictures, and the picture was not converted to that colour format.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>{format} cannot hold the {1} stream made from this source; for music with a cover picture, choose an audio format.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This ffmpeg has no {1} encoder, which {format} needs; choose another format or an ffmpeg that has it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This ffmpeg has no encoder for {format}; choose another format or an ffmpeg that has one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This ffmpeg&apos;s encoder for {format} is marked experimental and is not used; choose another format.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The output disk is full; free some space or choose another output folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The output folder is on a disk that cannot be written to; choose another output folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kalvenor may not read the source file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kalvenor may not write into the output folder; choose another output folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The source file no longer exists.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The output folder does not exist; choose another output folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The source file is incomplete: it may have been cut short while it was copied or downloaded.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The source file is damaged, or it is not media that ffmpeg can read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>{format} stores audio only at {1} Hz; choose {1} under {option:Frequency} in Media Options.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CFailureReason</name>
    <message>
        <source>The encoder could not convert this file (exit code %1).</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CFormatBox</name>
    <message>
        <source>Kalvenor presets (*.%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Presets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All formats</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save as Preset...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rename Preset...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Preset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Preset...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Preset...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save as Preset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preset name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rename Preset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Preset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Preset</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CFormatSupport</name>
    <message>
        <source>%1 has no video stream</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 has no audio stream</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 has no subtitle stream</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: this ffmpeg has no muxer for %2 files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: this ffmpeg has no %2 encoder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 has no video stream, only a cover picture</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CHelpEpilogue</name>
    <message>
        <source>Exit status:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>every job converted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>some jobs failed or were skipped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no encoder found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>interrupted (Ctrl+C)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Environment:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the language to speak (for example de), instead of the desktop&apos;s (LANG)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>how long a stopped encoder may take to finish its file, in milliseconds (default %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>which debug lines to print (&quot;kalvenor.*.debug=true&quot; is --verbose)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>bad usage, or nothing given can be converted</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CHelpWindow</name>
    <message>
        <source>Kalvenor Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Closes the user guide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CJobMenu</name>
    <message>
        <source>Open File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show in Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy Reason</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Encoder Output...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resume</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CJobModel</name>
    <message>
        <source>%1 is not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CJobsTableModel</name>
    <message>
        <source>Model</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Source</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Res</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bitrate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ready</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Interrupted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skipped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Queued</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paused</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Complete with warning</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CLiveLine</name>
    <message>
        <source>%1 left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 converted</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CMainWindow</name>
    <message>
        <source>MainWindow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Logo Icon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Logo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The is would be converter logo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output Directory:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save in the input file directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output Format:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Advanced Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Convert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About Kalvenor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Batch Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What a batch does when an output exists, how many conversions run at once, subfolders and the encoder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total Progress:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%p%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Media Converter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A conversion is running. Stop it and quit?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All supported formats (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quits Kalvenor (Ctrl+Q); while a batch runs it asks first</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adds media files to the table (Ctrl+O)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adds the media files of a folder (Ctrl+Shift+O)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Removes the selected rows from the table (Delete)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the output directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The converted files are written to the chosen directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frame size, frame rate and bitrates of the converted files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opens the user guide (F1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version, encoder and licence</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The saved queue could not be read. It was kept as %1, and the queue starts empty.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Removed %n unfinished conversion folder(s) left by a session that ended before its batch.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Quit Kalvenor?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop and Quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep Converting</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CMediaInfo</name>
    <message>
        <source>This file cannot be read as media.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This file cannot be read as media: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CMessageDialog</name>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>COptionsDialog</name>
    <message>
        <source>Media Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sets every option to No change</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No change</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Closes without changing the options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keeps these options for the next conversions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 holds no video: the video options do not apply to it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 holds no sound: the audio options do not apply to it.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CPowerAction</name>
    <message>
        <source>Windows refused (error %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This system offers no way to do it</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CPreset</name>
    <message>
        <source>&quot;%1&quot; is no output format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>audio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no %2 option</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no value of the %2 option %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it holds no preset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the option &quot;%1&quot; has no text value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no key of a preset, or its value has the wrong kind</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it names no preset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This ffmpeg has no %1 encoder</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CPresetListing</name>
    <message>
        <source>available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no encoder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preset not read: %1
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CPresetStore</name>
    <message>
        <source>a preset of that name comes first</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A preset needs a name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a preset that comes with the program; choose another name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot create the folder %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot save the preset &quot;%1&quot;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no preset of yours.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is a preset named &quot;%1&quot; already.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot remove the preset &quot;%1&quot;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no preset named &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot export to %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 was not imported: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CProbeRunner</name>
    <message>
        <source>%1 makes the media reader hang</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 makes the media reader crash</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CProgressItemDelegate</name>
    <message>
        <source>%1 converted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>estimating…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CRemoteBatch</name>
    <message>
        <source>it did not answer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot write to %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 already exists</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the job ended with status %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its connection ended</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The result did not come back from %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot rename the finished file to %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No machine could convert it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No machine could convert it: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CRemoteConversion</name>
    <message>
        <source>this machine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Converting on other machines needs GNU parallel, which is not installed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing to convert.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 lost a job, which goes to another machine: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: failed: no such file or folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: failed: not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is left out: it cannot convert: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None of the machines can convert.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stopping: the conversions on every machine end without leaving files.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> on %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 converted on %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 on %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CResultCheck</name>
    <message>
        <source>The result lacks video tracks: it holds %1 of %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The result lacks audio tracks: it holds %1 of %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The result lacks subtitle tracks: it holds %1 of %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The result cannot be read back.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The source is damaged in places; the result may show it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The result is %1 s long; the source is %2 s.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The source is damaged: %1 of %2 s could be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The source ends early: %1 of the %2 s its header gives could be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The result could not be checked: the encoder did not start.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CSettings</name>
    <message>
        <source>%1 is not a regular file: it is left alone, and this run starts from the defaults and remembers nothing.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CSingleInstance</name>
    <message>
        <source>Files of a later start open in a window of their own: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refused a hand-over from another user.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refused a hand-over of %1 bytes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not a folder of this user&apos;s only</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CSleepInhibitor</name>
    <message>
        <source>Converting 1 file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Converting %1 files</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CSourceAdder</name>
    <message>
        <source>Open File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Directory</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CSourceCleanup</name>
    <message>
        <source>the result does not decode cleanly: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the source&apos;s length is not known</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the result&apos;s length could not be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the result lasts %1 s, the source %2 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the batch was stopped before the result was checked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the result could not be decoded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the trash does not take it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Source moved to the trash</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Source kept: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CSourceFit</name>
    <message>
        <source>%1 cannot store %2 Hz audio; choose %3 under Frequency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot store %2 pictures: their sides must divide by %3; choose another size under Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot store pictures as large as %2; choose %3 or smaller under Size</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CStreamMapping</name>
    <message>
        <source>Cover picture %1%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video track %1%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio track %1%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subtitle track %1%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 was not kept: %2 holds one video track.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 was not kept: %2 holds one audio track.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 was not kept: %2 holds one subtitle track.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 was not kept: %2 holds no subtitles.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 was not kept: it is drawn as pictures, and %2 holds text subtitles only.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 was not kept: %2 holds no cover pictures.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CWindowShell</name>
    <message>
        <source>Minimize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Puts the window away to the task bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gives the window the whole screen, or its own size again</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CWorkerReport</name>
    <message>
        <source>Cannot rename the finished file to %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QFileDialog</name>
    <message>
        <source>Programs (*.exe)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Application error</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>notAddedText</name>
    <message>
        <source>%1 and %2 more</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File not added</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Files not added</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 does not exist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 do not exist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not a media file Kalvenor reads.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 are not media files Kalvenor reads.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 has a name that is not valid here.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 have names that are not valid here.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>processEndPlatform</name>
    <message>
        <source>killed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>terminated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>interrupted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>hung up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The encoder was ended by signal %1 (%2) after %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The encoder crashed (signal %1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The encoder crashed (exception 0x%1).</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
