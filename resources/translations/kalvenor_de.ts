<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>CAboutDialog</name>
    <message>
        <source>About Kalvenor</source>
        <translation>Über Kalvenor</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>Built with Qt %1, running on Qt %2</source>
        <translation>Erstellt mit Qt %1, läuft auf Qt %2</translation>
    </message>
    <message>
        <source>Encoder: not found</source>
        <translation>Kodierer: nicht gefunden</translation>
    </message>
    <message>
        <source>Encoder: %1</source>
        <translation>Kodierer: %1</translation>
    </message>
    <message>
        <source>its version could not be read</source>
        <translation>seine Version ließ sich nicht lesen</translation>
    </message>
    <message>
        <source>Encoder: %1
%2</source>
        <translation>Kodierer: %1
%2</translation>
    </message>
    <message>
        <source>GNU General Public License, version 3 or later</source>
        <translation>GNU General Public License, Version 3 oder später</translation>
    </message>
    <message>
        <source>Free software under the %1.</source>
        <translation>Freie Software unter der %1.</translation>
    </message>
    <message>
        <source>Product page</source>
        <translation>Produktseite</translation>
    </message>
    <message>
        <source>Contact</source>
        <translation>Kontakt</translation>
    </message>
    <message>
        <source>Closes the About box</source>
        <translation>Schließt das Fenster „Über“</translation>
    </message>
</context>
<context>
    <name>CApplication</name>
    <message>
        <source>Kalvenor</source>
        <translation>Kalvenor</translation>
    </message>
</context>
<context>
    <name>CBatchEndAction</name>
    <message>
        <source>Going to sleep in %1 s</source>
        <translation>Ruhezustand in %1 s</translation>
    </message>
    <message>
        <source>Shutting down in %1 s</source>
        <translation>Herunterfahren in %1 s</translation>
    </message>
    <message>
        <source>Quitting Kalvenor in %1 s</source>
        <translation>Kalvenor wird in %1 s beendet</translation>
    </message>
</context>
<context>
    <name>CBatchEndBanner</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Cancels what was to happen once the batch ended</source>
        <translation>Bricht ab, was nach dem Ende des Stapels geschehen sollte</translation>
    </message>
    <message>
        <source>The system refused: %1</source>
        <translation>Das System hat abgelehnt: %1</translation>
    </message>
</context>
<context>
    <name>CBatchNotifier</name>
    <message>
        <source>Batch finished with failures</source>
        <translation>Stapel beendet, mit Fehlern</translation>
    </message>
    <message>
        <source>Batch finished</source>
        <translation>Stapel beendet</translation>
    </message>
</context>
<context>
    <name>CBatchPanel</name>
    <message>
        <source>Open Directory</source>
        <translation>Ordner öffnen</translation>
    </message>
    <message>
        <source>%p% - %1 elapsed</source>
        <translation>%p% – %1 vergangen</translation>
    </message>
    <message>
        <source>%p% - %1 elapsed, %2 left</source>
        <translation>%p% – %1 vergangen, %2 übrig</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Anhalten</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>Umwandeln</translation>
    </message>
    <message>
        <source>Stops the running batch (Ctrl+Return)</source>
        <translation>Hält den laufenden Stapel an (Strg+Eingabe)</translation>
    </message>
    <message>
        <source>Converts the checked, ready files (Ctrl+Return)</source>
        <translation>Wandelt die angehakten, bereiten Dateien um (Strg+Eingabe)</translation>
    </message>
    <message>
        <source>%p% - paused (Ctrl+P resumes), %1 elapsed</source>
        <translation>%p% – pausiert (Strg+P setzt fort), %1 vergangen</translation>
    </message>
</context>
<context>
    <name>CBatchReport</name>
    <message>
        <source>%1 converted</source>
        <translation>%1 umgewandelt</translation>
    </message>
    <message>
        <source>%1 converted with warnings</source>
        <translation>%1 mit Warnungen umgewandelt</translation>
    </message>
    <message>
        <source>%1 failed</source>
        <translation>%1 fehlgeschlagen</translation>
    </message>
    <message>
        <source>%1 skipped</source>
        <translation>%1 übersprungen</translation>
    </message>
    <message>
        <source>%1 interrupted</source>
        <translation>%1 gestoppt</translation>
    </message>
    <message>
        <source>%1 source moved to the trash</source>
        <translation>%1 Quelle in den Papierkorb verschoben</translation>
    </message>
    <message>
        <source>%1 sources moved to the trash</source>
        <translation>%1 Quellen in den Papierkorb verschoben</translation>
    </message>
    <message>
        <source>nothing converted</source>
        <translation>nichts umgewandelt</translation>
    </message>
</context>
<context>
    <name>CBatchSettingsDialog</name>
    <message>
        <source>Batch Settings</source>
        <translation>Stapeloptionen</translation>
    </message>
    <message>
        <source>When the output exists:</source>
        <translation>Wenn die Zieldatei existiert:</translation>
    </message>
    <message>
        <source>Simultaneous conversions:</source>
        <translation>Gleichzeitige Umwandlungen:</translation>
    </message>
    <message>
        <source>Adding a folder:</source>
        <translation>Ordner hinzufügen:</translation>
    </message>
    <message>
        <source>Include subfolders</source>
        <translation>Mit Unterordnern</translation>
    </message>
    <message>
        <source>Encoder:</source>
        <translation>Kodierer:</translation>
    </message>
    <message>
        <source>Beside the program, then on the search path</source>
        <translation>Neben dem Programm, dann im Suchpfad</translation>
    </message>
    <message>
        <source>Choose the encoder</source>
        <translation>Kodierer wählen</translation>
    </message>
    <message>
        <source>Default encoder</source>
        <translation>Standard-Kodierer</translation>
    </message>
    <message>
        <source>Uses the encoder beside the program or on the search path</source>
        <translation>Verwendet den Kodierer neben dem Programm oder im Suchpfad</translation>
    </message>
    <message>
        <source>Use the encoder beside the program or on the search path</source>
        <translation>Den Kodierer neben dem Programm oder im Suchpfad verwenden</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>Überspringen</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>Überschreiben</translation>
    </message>
    <message>
        <source>Choose the Encoder</source>
        <translation>Kodierer wählen</translation>
    </message>
    <message>
        <source>Chooses the encoder program that converts and reads the files</source>
        <translation>Wählt das Encoder-Programm, das die Dateien liest und umwandelt</translation>
    </message>
    <message>
        <source>Closes without changing the settings</source>
        <translation>Schließt, ohne die Einstellungen zu ändern</translation>
    </message>
    <message>
        <source>Keeps these settings for the next batches</source>
        <translation>Behält diese Einstellungen für die nächsten Stapel</translation>
    </message>
    <message>
        <source>%1 cannot be used: %2</source>
        <translation>%1 ist nicht verwendbar: %2</translation>
    </message>
    <message>
        <source>Converted files:</source>
        <translation>Umgewandelte Dateien:</translation>
    </message>
    <message>
        <source>Keep the source&apos;s file date</source>
        <translation>Dateidatum der Quelle übernehmen</translation>
    </message>
    <message>
        <source>After a verified conversion:</source>
        <translation>Nach geprüfter Umwandlung:</translation>
    </message>
    <message>
        <source>When the batch ends:</source>
        <translation>Am Ende des Stapels:</translation>
    </message>
    <message>
        <source>Watch folders:</source>
        <translation>Überwachte Ordner:</translation>
    </message>
    <message>
        <source>Watch folders</source>
        <translation>Überwachte Ordner</translation>
    </message>
    <message>
        <source>Folders whose new files are converted as they arrive, each to its format and output folder</source>
        <translation>Ordner, deren neue Dateien beim Eintreffen umgewandelt werden, jeder in sein Format und seinen Ausgabeordner</translation>
    </message>
    <message>
        <source>Add a watch folder</source>
        <translation>Überwachten Ordner hinzufügen</translation>
    </message>
    <message>
        <source>Chooses a folder to watch and the folder its files are converted into</source>
        <translation>Wählt einen zu überwachenden Ordner und den Ordner, in den seine Dateien umgewandelt werden</translation>
    </message>
    <message>
        <source>Add a folder to watch, converting to the chosen format</source>
        <translation>Einen Ordner zum Überwachen hinzufügen, umgewandelt ins gewählte Format</translation>
    </message>
    <message>
        <source>Remove the watch folder</source>
        <translation>Überwachten Ordner entfernen</translation>
    </message>
    <message>
        <source>Stops watching the chosen folder</source>
        <translation>Beendet die Überwachung des gewählten Ordners</translation>
    </message>
    <message>
        <source>Stop watching the chosen folder</source>
        <translation>Den gewählten Ordner nicht mehr überwachen</translation>
    </message>
    <message>
        <source>Keep the source</source>
        <translation>Quelle behalten</translation>
    </message>
    <message>
        <source>Move the source to the trash</source>
        <translation>Quelle in den Papierkorb</translation>
    </message>
    <message>
        <source>Do nothing</source>
        <translation>Nichts tun</translation>
    </message>
    <message>
        <source>Sleep</source>
        <translation>Ruhezustand</translation>
    </message>
    <message>
        <source>Shut down</source>
        <translation>Herunterfahren</translation>
    </message>
    <message>
        <source>Quit Kalvenor</source>
        <translation>Kalvenor beenden</translation>
    </message>
    <message>
        <source>beside each file</source>
        <translation>neben jeder Datei</translation>
    </message>
    <message>
        <source>into %1</source>
        <translation>nach %1</translation>
    </message>
    <message>
        <source>%1: %2, %3</source>
        <translation>%1: %2, %3</translation>
    </message>
    <message>
        <source>%1 to %2, %3</source>
        <translation>%1 in %2, %3</translation>
    </message>
    <message>
        <source>Choose the Folder to Watch</source>
        <translation>Zu überwachenden Ordner wählen</translation>
    </message>
    <message>
        <source>Choose Where Its Files Go (Cancel: beside each file)</source>
        <translation>Ziel seiner Dateien wählen (Abbrechen: neben jeder Datei)</translation>
    </message>
</context>
<context>
    <name>CCatalogue</name>
    <message>
        <source>3GP format</source>
        <translation>3GP-Format</translation>
    </message>
    <message>
        <source>3GP2 format</source>
        <translation>3GP2-Format</translation>
    </message>
    <message>
        <source>raw AAC (experimental)</source>
        <translation>AAC, roh (experimentell)</translation>
    </message>
    <message>
        <source>raw AC-3</source>
        <translation>AC-3, roh</translation>
    </message>
    <message>
        <source>Audio IFF</source>
        <translation>Audio-IFF</translation>
    </message>
    <message>
        <source>3GPP AMR file format</source>
        <translation>3GPP-AMR-Dateiformat</translation>
    </message>
    <message>
        <source>Monkey&apos;s audio</source>
        <translation>Monkey&apos;s Audio</translation>
    </message>
    <message>
        <source>ASF format</source>
        <translation>ASF-Format</translation>
    </message>
    <message>
        <source>SSA/ASS</source>
        <translation>SSA/ASS-Untertitel</translation>
    </message>
    <message>
        <source>SUN AU format</source>
        <translation>SUN-AU-Format</translation>
    </message>
    <message>
        <source>AVI format</source>
        <translation>AVI-Format</translation>
    </message>
    <message>
        <source>Flash 9 (AVM2) format</source>
        <translation>Flash-9-Format (AVM2)</translation>
    </message>
    <message>
        <source>DV video format</source>
        <translation>DV-Videoformat</translation>
    </message>
    <message>
        <source>MPEG-2 PS format (DVD VOB)</source>
        <translation>MPEG-2-PS-Format (DVD-VOB)</translation>
    </message>
    <message>
        <source>Adobe Filmstrip</source>
        <translation>Adobe-Filmstreifen</translation>
    </message>
    <message>
        <source>FLI/FLC/FLX animation format</source>
        <translation>FLI/FLC/FLX-Animationsformat</translation>
    </message>
    <message>
        <source>raw FLAC</source>
        <translation>FLAC, roh</translation>
    </message>
    <message>
        <source>FLV format</source>
        <translation>FLV-Format</translation>
    </message>
    <message>
        <source>GIF Animation</source>
        <translation>GIF-Animation</translation>
    </message>
    <message>
        <source>GXF format</source>
        <translation>GXF-Format</translation>
    </message>
    <message>
        <source>raw H.261</source>
        <translation>H.261, roh</translation>
    </message>
    <message>
        <source>raw H.263</source>
        <translation>H.263, roh</translation>
    </message>
    <message>
        <source>raw H.264 video format</source>
        <translation>H.264-Video, roh</translation>
    </message>
    <message>
        <source>iPod H.264 MP4 format</source>
        <translation>iPod-H.264-MP4-Format</translation>
    </message>
    <message>
        <source>raw MPEG-4 video format</source>
        <translation>MPEG-4-Video, roh</translation>
    </message>
    <message>
        <source>Matroska file format</source>
        <translation>Matroska-Dateiformat</translation>
    </message>
    <message>
        <source>raw MJPEG video</source>
        <translation>MJPEG-Video, roh</translation>
    </message>
    <message>
        <source>MOV format</source>
        <translation>MOV-Format</translation>
    </message>
    <message>
        <source>MPEG audio layer 2</source>
        <translation>MPEG-Audio, Schicht 2</translation>
    </message>
    <message>
        <source>MPEG audio layer 3</source>
        <translation>MPEG-Audio, Schicht 3</translation>
    </message>
    <message>
        <source>MPEG-4 video</source>
        <translation>MPEG-4-Video</translation>
    </message>
    <message>
        <source>MPEG-1 System format</source>
        <translation>MPEG-1-Systemformat</translation>
    </message>
    <message>
        <source>NUT format</source>
        <translation>NUT-Format</translation>
    </message>
    <message>
        <source>Ogg video</source>
        <translation>Ogg-Video</translation>
    </message>
    <message>
        <source>Ogg audio</source>
        <translation>Ogg-Audio</translation>
    </message>
    <message>
        <source>PSP MP4 format</source>
        <translation>PSP-MP4-Format</translation>
    </message>
    <message>
        <source>RealMedia format</source>
        <translation>RealMedia-Format</translation>
    </message>
    <message>
        <source>SoX native format</source>
        <translation>SoX-eigenes Format</translation>
    </message>
    <message>
        <source>MPEG-2 PS format (VOB)</source>
        <translation>MPEG-2-PS-Format (VOB)</translation>
    </message>
    <message>
        <source>Flash format</source>
        <translation>Flash-Format</translation>
    </message>
    <message>
        <source>raw TrueHD</source>
        <translation>TrueHD, roh</translation>
    </message>
    <message>
        <source>MPEG-1 System format (VCD)</source>
        <translation>MPEG-1-Systemformat (VCD)</translation>
    </message>
    <message>
        <source>WAV format</source>
        <translation>WAV-Format</translation>
    </message>
    <message>
        <source>Windows Media Audio 1</source>
        <translation>Windows-Media-Audio 1</translation>
    </message>
    <message>
        <source>Windows Media Audio 2</source>
        <translation>Windows-Media-Audio 2</translation>
    </message>
    <message>
        <source>Windows Media Video 7</source>
        <translation>Windows-Media-Video 7</translation>
    </message>
    <message>
        <source>Windows Media Video 8</source>
        <translation>Windows-Media-Video 8</translation>
    </message>
    <message>
        <source>MPEG-4 audio (AAC)</source>
        <translation>MPEG-4-Audio (AAC)</translation>
    </message>
    <message>
        <source>Opus audio</source>
        <translation>Opus-Audio</translation>
    </message>
    <message>
        <source>WebM video</source>
        <translation>WebM-Video</translation>
    </message>
    <message>
        <source>Windows Media Audio</source>
        <translation>Windows-Media-Audio</translation>
    </message>
    <message>
        <source>MPEG transport stream</source>
        <translation>MPEG-Transportstrom</translation>
    </message>
    <message>
        <source>AVCHD video</source>
        <translation>AVCHD-Video</translation>
    </message>
    <message>
        <source>Blu-ray transport stream</source>
        <translation>Blu-ray-Transportstrom</translation>
    </message>
    <message>
        <source>MPEG program stream</source>
        <translation>MPEG-Programmstrom</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>fps</source>
        <translation>Bilder/s</translation>
    </message>
    <message>
        <source>Bitrate</source>
        <translation>Datenrate</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>Abtastrate</translation>
    </message>
    <message>
        <source>Matroska, streams copied</source>
        <translation>Matroska, Spuren kopiert</translation>
    </message>
    <message>
        <source>MPEG-4 video, H.265 (HEVC)</source>
        <translation>MPEG-4-Video, H.265 (HEVC)</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Qualität</translation>
    </message>
    <message>
        <source>Balanced</source>
        <translation>Ausgewogen</translation>
    </message>
    <message>
        <source>Smaller</source>
        <translation>Kleiner</translation>
    </message>
    <message>
        <source>Better</source>
        <translation>Besser</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>Kanäle</translation>
    </message>
    <message>
        <source>Loudness</source>
        <translation>Lautheit</translation>
    </message>
    <message>
        <source>Phone and web — MP4 H.264 720p</source>
        <translation>Handy und Web — MP4 H.264 720p</translation>
    </message>
    <message>
        <source>Small — MP4 H.265</source>
        <translation>Klein — MP4 H.265</translation>
    </message>
    <message>
        <source>Web — WebM VP9</source>
        <translation>Internet — WebM VP9</translation>
    </message>
    <message>
        <source>Archive — MKV, streams copied where possible</source>
        <translation>Archiv — MKV, Spuren wo möglich kopiert</translation>
    </message>
    <message>
        <source>Music — MP3 V0</source>
        <translation>Musik — MP3 V0</translation>
    </message>
    <message>
        <source>Music — FLAC</source>
        <translation>Musik — FLAC</translation>
    </message>
    <message>
        <source>Podcast — Opus 64k mono, loudness −16 LUFS</source>
        <translation>Podcast — Opus 64k mono, Lautheit −16 LUFS</translation>
    </message>
</context>
<context>
    <name>CCommandLine</name>
    <message>
        <source>Show this help.</source>
        <translation>Diese Hilfe zeigen.</translation>
    </message>
    <message>
        <source>Show the version and the encoder found.</source>
        <translation>Die Version und den gefundenen Kodierer zeigen.</translation>
    </message>
    <message>
        <source>Converts media files with ffmpeg.</source>
        <translation>Wandelt Mediendateien mit ffmpeg um.</translation>
    </message>
    <message>
        <source>Files and folders to add (or, with --convert, to convert).</source>
        <translation>Dateien und Ordner zum Hinzufügen (oder, mit --convert, zum Umwandeln).</translation>
    </message>
    <message>
        <source>Choose one of %1.</source>
        <translation>Erlaubt ist eines von %1.</translation>
    </message>
    <message>
        <source>%1 needs --convert.</source>
        <translation>%1 braucht --convert.</translation>
    </message>
    <message>
        <source>%1 takes no files.</source>
        <translation>%1 nimmt keine Dateien.</translation>
    </message>
    <message>
        <source>--convert needs at least one file or folder.</source>
        <translation>--convert braucht mindestens eine Datei oder einen Ordner.</translation>
    </message>
    <message>
        <source>List the output formats and whether the installed encoder writes them.</source>
        <translation>Die Ausgabeformate auflisten und ob der installierte Kodierer sie schreibt.</translation>
    </message>
    <message>
        <source>The output format (see --list-formats).</source>
        <translation>Das Ausgabeformat (siehe --list-formats).</translation>
    </message>
    <message>
        <source>name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>The folder for the converted files (default: beside each source).</source>
        <translation>Der Ordner für die umgewandelten Dateien (Standard: neben jeder Quelle).</translation>
    </message>
    <message>
        <source>dir</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>The frame size.</source>
        <translation>Die Bildgröße.</translation>
    </message>
    <message>
        <source>The frame rate.</source>
        <translation>Die Bildrate.</translation>
    </message>
    <message>
        <source>The video bitrate.</source>
        <translation>Die Video-Datenrate.</translation>
    </message>
    <message>
        <source>The audio sample rate.</source>
        <translation>Die Abtastrate des Tons.</translation>
    </message>
    <message>
        <source>The audio bitrate.</source>
        <translation>Die Audio-Datenrate.</translation>
    </message>
    <message>
        <source>How many conversions run at once.</source>
        <translation>Wie viele Umwandlungen gleichzeitig laufen.</translation>
    </message>
    <message>
        <source>Include the folders&apos; subfolders.</source>
        <translation>Die Unterordner der Ordner einschließen.</translation>
    </message>
    <message>
        <source>When an output file exists already: rename (default), skip or overwrite.</source>
        <translation>Wenn eine Zieldatei schon existiert: rename (umbenennen, Standard), skip (überspringen) oder overwrite (überschreiben).</translation>
    </message>
    <message>
        <source>Print only the jobs that did not convert.</source>
        <translation>Nur die Aufträge ausgeben, die nicht umgewandelt wurden.</translation>
    </message>
    <message>
        <source>[FILE|FOLDER...]</source>
        <translation>[DATEI|ORDNER...]</translation>
    </message>
    <message>
        <source>Print the program&apos;s debug lines on standard error, for bug reports.</source>
        <translation>Die Debug-Zeilen des Programms auf der Standardfehlerausgabe ausgeben, für Fehlerberichte.</translation>
    </message>
    <message>
        <source>Move each source to the trash once its result has decoded whole and is as long as the source.</source>
        <translation>Jede Quelle in den Papierkorb verschieben, sobald ihr Ergebnis sich vollständig dekodieren lässt und so lang ist wie die Quelle.</translation>
    </message>
    <message>
        <source>When the batch has ended: put the machine to sleep or shut it down, after 60 seconds in which Ctrl+C cancels.</source>
        <translation>Nach dem Ende des Stapels: den Rechner in den Ruhezustand versetzen (sleep) oder herunterfahren (shutdown), nach 60 Sekunden, in denen Strg+C abbricht.</translation>
    </message>
    <message>
        <source>Convert each file that arrives in the folder once it is complete, until Ctrl+C; needs --format.</source>
        <translation>Jede Datei, die im Ordner eintrifft, umwandeln, sobald sie vollständig ist, bis Strg+C; braucht --format.</translation>
    </message>
    <message>
        <source>--then cannot be used with --watch, which runs until it is stopped.</source>
        <translation>--then geht nicht zusammen mit --watch, das läuft, bis es gestoppt wird.</translation>
    </message>
    <message>
        <source>--watch takes no other files or folders.</source>
        <translation>--watch nimmt keine weiteren Dateien oder Ordner.</translation>
    </message>
    <message>
        <source>Convert on these machines too, in GNU parallel&apos;s --sshlogin form, for example 4/user@a,8/user@b,: (&quot;:&quot; is this machine).</source>
        <translation>Auch auf diesen Rechnern umwandeln, in der --sshlogin-Form von GNU parallel, zum Beispiel 4/user@a,8/user@b,: (&quot;:&quot; ist dieser Rechner).</translation>
    </message>
    <message>
        <source>Convert only share K of N of the files, as a job array&apos;s task K does.</source>
        <translation>Nur Anteil K von N der Dateien umwandeln, wie es Aufgabe K eines Job-Arrays tut.</translation>
    </message>
    <message>
        <source>Be a node of a conversion on other machines (with --convert or --version).</source>
        <translation>Als Knoten einer Umwandlung auf anderen Rechnern arbeiten (mit --convert oder --version).</translation>
    </message>
    <message>
        <source>With --worker: the name of the result.</source>
        <translation>Mit --worker: der Name des Ergebnisses.</translation>
    </message>
    <message>
        <source>--result needs --worker.</source>
        <translation>--result braucht --worker.</translation>
    </message>
    <message>
        <source>--worker needs --convert or --version.</source>
        <translation>--worker braucht --convert oder --version.</translation>
    </message>
    <message>
        <source>--worker takes neither --hosts nor --shard.</source>
        <translation>--worker nimmt weder --hosts noch --shard.</translation>
    </message>
    <message>
        <source>--worker converts one file and needs --result.</source>
        <translation>--worker wandelt eine Datei um und braucht --result.</translation>
    </message>
    <message>
        <source>Keep the queue in this file: run again after a crash, the same command goes on where it stopped and converts nothing twice.</source>
        <translation>Die Warteschlange in dieser Datei führen: nach einem Absturz erneut gestartet, macht derselbe Befehl dort weiter, wo er aufgehört hat, und wandelt nichts doppelt um.</translation>
    </message>
    <message>
        <source>file</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>List the presets and whether the installed encoder can use them.</source>
        <translation>Die Voreinstellungen auflisten und ob der installierte Encoder sie nutzen kann.</translation>
    </message>
    <message>
        <source>Convert the files and folders given, without a window; needs --format or --preset.</source>
        <translation>Die angegebenen Dateien und Ordner ohne Fenster umwandeln; braucht --format oder --preset.</translation>
    </message>
    <message>
        <source>A preset&apos;s format and options (see --list-presets); the options given as well change it.</source>
        <translation>Format und Optionen einer Voreinstellung (siehe --list-presets); zusätzlich angegebene Optionen ändern sie.</translation>
    </message>
    <message>
        <source>The video quality, where no video bitrate is given.</source>
        <translation>Die Videoqualität, wo keine Videobitrate angegeben ist.</translation>
    </message>
    <message>
        <source>The number of audio channels.</source>
        <translation>Die Zahl der Audiokanäle.</translation>
    </message>
    <message>
        <source>The audio quality, where no audio bitrate is given.</source>
        <translation>Die Audioqualität, wo keine Audiobitrate angegeben ist.</translation>
    </message>
    <message>
        <source>Normalise the loudness to this many LUFS (EBU R128).</source>
        <translation>Die Lautheit auf so viele LUFS angleichen (EBU R128).</translation>
    </message>
    <message>
        <source>Choose one of --format, --preset.</source>
        <translation>Wählen Sie eines von --format, --preset.</translation>
    </message>
    <message>
        <source>--convert needs --format (see --list-formats) or --preset (see --list-presets).</source>
        <translation>--convert braucht --format (siehe --list-formats) oder --preset (siehe --list-presets).</translation>
    </message>
    <message>
        <source>--watch needs --format (see --list-formats) or --preset (see --list-presets).</source>
        <translation>--watch braucht --format (siehe --list-formats) oder --preset (siehe --list-presets).</translation>
    </message>
</context>
<context>
    <name>CConsoleConversion</name>
    <message>
        <source>converted</source>
        <translation>umgewandelt</translation>
    </message>
    <message>
        <source>failed</source>
        <translation>fehlgeschlagen</translation>
    </message>
    <message>
        <source>skipped</source>
        <translation>übersprungen</translation>
    </message>
    <message>
        <source>interrupted</source>
        <translation>gestoppt</translation>
    </message>
    <message>
        <source>Unknown format &quot;%1&quot;. The formats are: %2.</source>
        <translation>Unbekanntes Format „%1“. Die Formate sind: %2.</translation>
    </message>
    <message>
        <source>--%1 is not offered.</source>
        <translation>--%1 wird nicht angeboten.</translation>
    </message>
    <message>
        <source>--%1 cannot be &quot;%2&quot;. It can be: %3.</source>
        <translation>--%1 kann nicht „%2“ sein. Möglich sind: %3.</translation>
    </message>
    <message>
        <source>--jobs takes a number from 1 to %1.</source>
        <translation>--jobs nimmt eine Zahl von 1 bis %1.</translation>
    </message>
    <message>
        <source>--on-exists cannot be &quot;%1&quot;. It can be: rename, skip, overwrite.</source>
        <translation>--on-exists kann nicht „%1“ sein. Möglich sind: rename, skip, overwrite.</translation>
    </message>
    <message>
        <source>The output folder %1 does not exist.</source>
        <translation>Der Ausgabeordner %1 existiert nicht.</translation>
    </message>
    <message>
        <source>1 file left out: not an accepted input.</source>
        <translation>1 Datei ausgelassen: keine zulässige Eingabe.</translation>
    </message>
    <message>
        <source>%1 files left out: not an accepted input.</source>
        <translation>%1 Dateien ausgelassen: keine zulässige Eingabe.</translation>
    </message>
    <message>
        <source>Nothing to convert.</source>
        <translation>Nichts umzuwandeln.</translation>
    </message>
    <message>
        <source>%1: failed: no such file or folder</source>
        <translation>%1: fehlgeschlagen: keine solche Datei und kein solcher Ordner</translation>
    </message>
    <message>
        <source>%1. See --list-formats for the formats it writes.</source>
        <translation>%1. Die Formate, die es schreibt, zeigt --list-formats.</translation>
    </message>
    <message>
        <source>Stopping: the running conversions end without leaving files. Press Ctrl+C again to end them at once.</source>
        <translation>Anhalten: Die laufenden Umwandlungen enden, ohne Dateien zu hinterlassen. Ein zweites Strg+C beendet sie sofort.</translation>
    </message>
    <message>
        <source>Ending the running conversions at once.</source>
        <translation>Die laufenden Umwandlungen werden sofort beendet.</translation>
    </message>
    <message>
        <source>%1: failed: its name is not valid UTF-8, and Kalvenor reads only UTF-8 names</source>
        <translation>%1: fehlgeschlagen: Der Name ist kein gültiges UTF-8, und Kalvenor liest nur UTF-8-Namen</translation>
    </message>
    <message>
        <source>converted with warnings</source>
        <translation>mit Warnungen umgewandelt</translation>
    </message>
    <message>
        <source>Watching %1; press Ctrl+C to stop.</source>
        <translation>Überwache %1; Strg+C beendet.</translation>
    </message>
    <message>
        <source>Cancelled.</source>
        <translation>Abgebrochen.</translation>
    </message>
    <message>
        <source>%1; press Ctrl+C to cancel.</source>
        <translation>%1; Strg+C bricht ab.</translation>
    </message>
    <message>
        <source>The system refused: %1</source>
        <translation>Das System hat abgelehnt: %1</translation>
    </message>
    <message>
        <source>--then cannot be &quot;%1&quot;. It can be: sleep, shutdown.</source>
        <translation>--then kann nicht „%1“ sein. Möglich sind: sleep, shutdown.</translation>
    </message>
    <message>
        <source>The folder to watch, %1, does not exist.</source>
        <translation>Der zu überwachende Ordner %1 existiert nicht.</translation>
    </message>
    <message>
        <source>--shard takes K/N, a share K from 0 to N-1 of N shares, for example 0/4; not &quot;%1&quot;.</source>
        <translation>--shard nimmt K/N, einen Anteil K von 0 bis N-1 von N Anteilen, zum Beispiel 0/4; nicht &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>The queue file could not be read. It was kept as %1, and the queue starts empty.</source>
        <translation>Die Warteschlangendatei konnte nicht gelesen werden. Sie wurde als %1 aufbewahrt, und die Warteschlange beginnt leer.</translation>
    </message>
    <message>
        <source>Removed 1 unfinished conversion folder left by a run that ended before its batch.</source>
        <translation>1 unfertiger Umwandlungsordner eines Laufs entfernt, der vor dem Ende seines Stapels beendet wurde.</translation>
    </message>
    <message>
        <source>Removed %1 unfinished conversion folders left by a run that ended before its batch.</source>
        <translation>%1 unfertige Umwandlungsordner eines Laufs entfernt, der vor dem Ende seines Stapels beendet wurde.</translation>
    </message>
    <message>
        <source>%1: %2.</source>
        <translation>%1: %2.</translation>
    </message>
    <message>
        <source>Unknown preset &quot;%1&quot;. The presets are: %2.</source>
        <translation>Unbekannte Voreinstellung „%1“. Die Voreinstellungen sind: %2.</translation>
    </message>
</context>
<context>
    <name>CConsoleMode</name>
    <message>
        <source>Try --help.</source>
        <translation>Siehe --help.</translation>
    </message>
    <message>
        <source>Encoder: none found
</source>
        <translation>Kodierer: keiner gefunden
</translation>
    </message>
    <message>
        <source>Encoder: %1 (%2)
</source>
        <translation>Kodierer: %1 (%2)
</translation>
    </message>
    <message>
        <source>available</source>
        <translation>verfügbar</translation>
    </message>
    <message>
        <source>no encoder</source>
        <translation>kein Kodierer</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>unbekannt</translation>
    </message>
</context>
<context>
    <name>CConversionEngine</name>
    <message>
        <source>The output folder %1 does not exist</source>
        <translation>Der Ausgabeordner %1 existiert nicht</translation>
    </message>
    <message>
        <source>Cannot write to %1: permission denied</source>
        <translation>Kann nicht in %1 schreiben: Zugriff verweigert</translation>
    </message>
    <message>
        <source>No space left on device while writing %1</source>
        <translation>Kein Platz mehr auf dem Datenträger beim Schreiben von %1</translation>
    </message>
    <message>
        <source>%1 already exists</source>
        <translation>%1 existiert bereits</translation>
    </message>
    <message>
        <source>Cannot write to %1: %2</source>
        <translation>Kann nicht in %1 schreiben: %2</translation>
    </message>
    <message>
        <source>The encoder stopped responding.</source>
        <translation>Der Kodierer antwortet nicht mehr.</translation>
    </message>
    <message>
        <source>Cannot rename the finished file to %1</source>
        <translation>Kann die fertige Datei nicht in %1 umbenennen</translation>
    </message>
    <message>
        <source>The encoder wrote nothing to %1</source>
        <translation>Der Kodierer hat nichts nach %1 geschrieben</translation>
    </message>
    <message>
        <source>it did not start</source>
        <translation>er ist nicht gestartet</translation>
    </message>
    <message>
        <source>The encoder found at %1 cannot be started: %2.</source>
        <translation>Der unter %1 gefundene Encoder kann nicht gestartet werden: %2.</translation>
    </message>
    <message>
        <source>The encoder chosen in Batch Settings, %1, cannot be started: %2.</source>
        <translation>Der in den Stapeloptionen gewählte Encoder %1 kann nicht gestartet werden: %2.</translation>
    </message>
    <message>
        <source>The batch stopped; the files not converted yet stay Ready.</source>
        <translation>Der Stapel wurde angehalten; die noch nicht umgewandelten Dateien bleiben Bereit.</translation>
    </message>
    <message>
        <source>%1 is no longer there</source>
        <translation>%1 ist nicht mehr da</translation>
    </message>
    <message>
        <source>Interrupted when Kalvenor stopped; will convert again</source>
        <translation>Unterbrochen, als Kalvenor beendet wurde; wird erneut umgewandelt</translation>
    </message>
</context>
<context>
    <name>CEmptyTableHint</name>
    <message>
        <source>Drop media files here, or use Add File and Add Folder</source>
        <translation>Ziehen Sie Mediendateien hierher, oder benutzen Sie Dateien und Ordner</translation>
    </message>
</context>
<context>
    <name>CEncoderLocator</name>
    <message>
        <source>ffmpeg was not found beside Kalvenor or on the search path. Install it (on Debian or Ubuntu: sudo apt install ffmpeg) and start Kalvenor again.</source>
        <translation>ffmpeg wurde weder neben Kalvenor noch im Suchpfad gefunden. Installieren Sie es (unter Debian oder Ubuntu: sudo apt install ffmpeg) und starten Sie Kalvenor neu.</translation>
    </message>
    <message>
        <source>it is not a full path</source>
        <translation>es ist kein vollständiger Pfad</translation>
    </message>
    <message>
        <source>The encoder chosen in Batch Settings, %1, cannot be used: %2. Choose ffmpeg there, or clear the choice to use the one beside Kalvenor or on the search path.</source>
        <translation>Der in den Stapeleinstellungen gewählte Encoder %1 ist nicht verwendbar: %2. Wählen Sie dort ffmpeg, oder leeren Sie die Auswahl, um den neben Kalvenor oder im Suchpfad zu verwenden.</translation>
    </message>
    <message>
        <source>there is no such file</source>
        <translation>diese Datei gibt es nicht</translation>
    </message>
    <message>
        <source>it is not a file</source>
        <translation>es ist keine Datei</translation>
    </message>
    <message>
        <source>it is not a program that can be started</source>
        <translation>es ist kein startbares Programm</translation>
    </message>
    <message>
        <source>it does not answer as ffmpeg does</source>
        <translation>es antwortet nicht wie ffmpeg</translation>
    </message>
</context>
<context>
    <name>CEncoderLog</name>
    <message>
        <source>[... %1 characters left out ...]
</source>
        <translation>[... %1 Zeichen ausgelassen ...]
</translation>
    </message>
</context>
<context>
    <name>CEncoderOutputDialog</name>
    <message>
        <source>Encoder Output</source>
        <translation>Ausgabe des Kodierers</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Closes the encoder&apos;s output</source>
        <translation>Schließt die Ausgabe des Encoders</translation>
    </message>
</context>
<context>
    <name>CFailureCauses</name>
    <message>
        <source>{format} cannot store audio at this sample rate; choose {1} under {option:Frequency} in Media Options.</source>
        <translation>{format} kann Ton mit dieser Abtastrate nicht speichern; wählen Sie {1} unter {option:Frequency} in den Medienoptionen.</translation>
    </message>
    <message>
        <source>{format} stores audio up to {2} kHz, not {1} Hz; choose a lower {option:Frequency} in Media Options.</source>
        <translation>{format} speichert Ton bis {2} kHz, nicht {1} Hz; wählen Sie eine niedrigere {option:Frequency} in den Medienoptionen.</translation>
    </message>
    <message>
        <source>{format} cannot store audio at the source&apos;s sample rate; choose another {option:Frequency} in Media Options, such as 48000.</source>
        <translation>{format} kann Ton mit der Abtastrate der Quelle nicht speichern; wählen Sie eine andere {option:Frequency} in den Medienoptionen, etwa 48000.</translation>
    </message>
    <message>
        <source>{format} stores at most {2} audio channels, and the source has {1}.</source>
        <translation>{format} speichert höchstens {2} Tonkanäle, die Quelle hat {1}.</translation>
    </message>
    <message>
        <source>{format} cannot store the source&apos;s audio channels as they are.</source>
        <translation>{format} kann die Tonkanäle der Quelle so nicht speichern.</translation>
    </message>
    <message>
        <source>{format} needs an even picture width and height, and this picture is {1}; choose another {option:Size} in Media Options.</source>
        <translation>{format} braucht eine gerade Bildbreite und -höhe, dieses Bild ist {1}; wählen Sie eine andere {option:Size} in den Medienoptionen.</translation>
    </message>
    <message>
        <source>{format} needs a picture width and height divisible by {1}; choose another {option:Size} in Media Options.</source>
        <translation>{format} braucht eine durch {1} teilbare Bildbreite und -höhe; wählen Sie eine andere {option:Size} in den Medienoptionen.</translation>
    </message>
    <message>
        <source>{format} cannot store a picture 4096 pixels wide or high; choose a smaller {option:Size} in Media Options.</source>
        <translation>{format} kann kein Bild mit 4096 Pixeln Breite oder Höhe speichern; wählen Sie eine kleinere {option:Size} in den Medienoptionen.</translation>
    </message>
    <message>
        <source>{format} stores pictures up to {1}; choose a smaller {option:Size} in Media Options.</source>
        <translation>{format} speichert Bilder bis {1}; wählen Sie eine kleinere {option:Size} in den Medienoptionen.</translation>
    </message>
    <message>
        <source>{format} cannot store a picture this large; choose 1280x720 or smaller under {option:Size} in Media Options.</source>
        <translation>{format} kann ein so großes Bild nicht speichern; wählen Sie 1280x720 oder kleiner unter {option:Size} in den Medienoptionen.</translation>
    </message>
    <message>
        <source>{format} cannot store a {1} picture, only the sizes the encoder lists; choose one of them under {option:Size} in Media Options.</source>
        <translation>{format} kann kein Bild mit {1} speichern, nur die vom Encoder genannten Größen; wählen Sie eine unter {option:Size} in den Medienoptionen.</translation>
    </message>
    <message>
        <source>{format} stores only PAL (720x576) or NTSC (720x480) pictures; choose one of them under {option:Size} in Media Options.</source>
        <translation>{format} speichert nur PAL- (720x576) oder NTSC-Bilder (720x480); wählen Sie eine davon unter {option:Size} in den Medienoptionen.</translation>
    </message>
    <message>
        <source>{format} stores only {1} pictures, and the picture was not converted to that colour format.</source>
        <translation>{format} speichert nur {1}-Bilder, und das Bild wurde nicht in dieses Farbformat umgewandelt.</translation>
    </message>
    <message>
        <source>{format} cannot hold the {1} stream made from this source; for music with a cover picture, choose an audio format.</source>
        <translation>{format} kann den aus dieser Quelle erzeugten {1}-Datenstrom nicht aufnehmen; wählen Sie für Musik mit Titelbild ein Audioformat.</translation>
    </message>
    <message>
        <source>This ffmpeg has no {1} encoder, which {format} needs; choose another format or an ffmpeg that has it.</source>
        <translation>Diesem ffmpeg fehlt der Encoder {1}, den {format} braucht; wählen Sie ein anderes Format oder ein ffmpeg, das ihn hat.</translation>
    </message>
    <message>
        <source>This ffmpeg has no encoder for {format}; choose another format or an ffmpeg that has one.</source>
        <translation>Diesem ffmpeg fehlt ein Encoder für {format}; wählen Sie ein anderes Format oder ein ffmpeg, das einen hat.</translation>
    </message>
    <message>
        <source>This ffmpeg&apos;s encoder for {format} is marked experimental and is not used; choose another format.</source>
        <translation>Der Encoder dieses ffmpeg für {format} gilt als experimentell und wird nicht benutzt; wählen Sie ein anderes Format.</translation>
    </message>
    <message>
        <source>The output disk is full; free some space or choose another output folder.</source>
        <translation>Das Ziellaufwerk ist voll; schaffen Sie Platz oder wählen Sie einen anderen Zielordner.</translation>
    </message>
    <message>
        <source>The output folder is on a disk that cannot be written to; choose another output folder.</source>
        <translation>Der Zielordner liegt auf einem Laufwerk, das nicht beschrieben werden kann; wählen Sie einen anderen Zielordner.</translation>
    </message>
    <message>
        <source>Kalvenor may not read the source file.</source>
        <translation>Kalvenor darf die Quelldatei nicht lesen.</translation>
    </message>
    <message>
        <source>Kalvenor may not write into the output folder; choose another output folder.</source>
        <translation>Kalvenor darf nicht in den Zielordner schreiben; wählen Sie einen anderen Zielordner.</translation>
    </message>
    <message>
        <source>The source file no longer exists.</source>
        <translation>Die Quelldatei existiert nicht mehr.</translation>
    </message>
    <message>
        <source>The output folder does not exist; choose another output folder.</source>
        <translation>Der Zielordner existiert nicht; wählen Sie einen anderen Zielordner.</translation>
    </message>
    <message>
        <source>The source file is incomplete: it may have been cut short while it was copied or downloaded.</source>
        <translation>Die Quelldatei ist unvollständig: Sie wurde womöglich beim Kopieren oder Herunterladen abgeschnitten.</translation>
    </message>
    <message>
        <source>The source file is damaged, or it is not media that ffmpeg can read.</source>
        <translation>Die Quelldatei ist beschädigt oder keine Mediendatei, die ffmpeg lesen kann.</translation>
    </message>
    <message>
        <source>{format} stores audio only at {1} Hz; choose {1} under {option:Frequency} in Media Options.</source>
        <translation>{format} speichert Ton nur mit {1} Hz; wählen Sie {1} unter {option:Frequency} in den Medienoptionen.</translation>
    </message>
</context>
<context>
    <name>CFailureReason</name>
    <message>
        <source>The encoder could not convert this file (exit code %1).</source>
        <translation>Der Encoder konnte diese Datei nicht umwandeln (Exit-Code %1).</translation>
    </message>
</context>
<context>
    <name>CFormatBox</name>
    <message>
        <source>Kalvenor presets (*.%1)</source>
        <translation>Kalvenor-Voreinstellungen (*.%1)</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>Voreinstellungen</translation>
    </message>
    <message>
        <source>All formats</source>
        <translation>Alle Formate</translation>
    </message>
    <message>
        <source>Save as Preset...</source>
        <translation>Als Voreinstellung speichern...</translation>
    </message>
    <message>
        <source>Rename Preset...</source>
        <translation>Voreinstellung umbenennen...</translation>
    </message>
    <message>
        <source>Delete Preset</source>
        <translation>Voreinstellung löschen</translation>
    </message>
    <message>
        <source>Export Preset...</source>
        <translation>Voreinstellung exportieren...</translation>
    </message>
    <message>
        <source>Import Preset...</source>
        <translation>Voreinstellung importieren...</translation>
    </message>
    <message>
        <source>Save as Preset</source>
        <translation>Als Voreinstellung speichern</translation>
    </message>
    <message>
        <source>Preset name:</source>
        <translation>Name der Voreinstellung:</translation>
    </message>
    <message>
        <source>Rename Preset</source>
        <translation>Voreinstellung umbenennen</translation>
    </message>
    <message>
        <source>New name:</source>
        <translation>Neuer Name:</translation>
    </message>
    <message>
        <source>Export Preset</source>
        <translation>Voreinstellung exportieren</translation>
    </message>
    <message>
        <source>Import Preset</source>
        <translation>Voreinstellung importieren</translation>
    </message>
</context>
<context>
    <name>CFormatSupport</name>
    <message>
        <source>%1 has no video stream</source>
        <translation>%1 hat keine Videospur</translation>
    </message>
    <message>
        <source>%1 has no audio stream</source>
        <translation>%1 hat keine Tonspur</translation>
    </message>
    <message>
        <source>%1 has no subtitle stream</source>
        <translation>%1 hat keine Untertitelspur</translation>
    </message>
    <message>
        <source>%1: this ffmpeg has no muxer for %2 files</source>
        <translation>%1: Dieses ffmpeg hat keinen Muxer für %2-Dateien</translation>
    </message>
    <message>
        <source>%1: this ffmpeg has no %2 encoder</source>
        <translation>%1: Dieses ffmpeg hat keinen Kodierer für %2</translation>
    </message>
    <message>
        <source>%1 has no video stream, only a cover picture</source>
        <translation>%1 hat keine Videospur, nur ein Titelbild</translation>
    </message>
</context>
<context>
    <name>CHelpEpilogue</name>
    <message>
        <source>Exit status:</source>
        <translation>Rückgabewert:</translation>
    </message>
    <message>
        <source>every job converted</source>
        <translation>alle Aufträge umgewandelt</translation>
    </message>
    <message>
        <source>some jobs failed or were skipped</source>
        <translation>einige Aufträge sind fehlgeschlagen oder wurden übersprungen</translation>
    </message>
    <message>
        <source>no encoder found</source>
        <translation>kein Encoder gefunden</translation>
    </message>
    <message>
        <source>interrupted (Ctrl+C)</source>
        <translation>unterbrochen (Strg+C)</translation>
    </message>
    <message>
        <source>Environment:</source>
        <translation>Umgebungsvariablen:</translation>
    </message>
    <message>
        <source>the language to speak (for example de), instead of the desktop&apos;s (LANG)</source>
        <translation>die Sprache des Programms (zum Beispiel en) statt der des Desktops (LANG)</translation>
    </message>
    <message>
        <source>how long a stopped encoder may take to finish its file, in milliseconds (default %1)</source>
        <translation>wie lange ein angehaltener Encoder seine Datei noch fertig schreiben darf, in Millisekunden (Vorgabe %1)</translation>
    </message>
    <message>
        <source>which debug lines to print (&quot;kalvenor.*.debug=true&quot; is --verbose)</source>
        <translation>welche Debug-Zeilen ausgegeben werden (&quot;kalvenor.*.debug=true&quot; entspricht --verbose)</translation>
    </message>
    <message>
        <source>bad usage, or nothing given can be converted</source>
        <translation>falscher Aufruf, oder nichts Angegebenes lässt sich umwandeln</translation>
    </message>
</context>
<context>
    <name>CHelpWindow</name>
    <message>
        <source>Kalvenor Help</source>
        <translation>Kalvenor-Hilfe</translation>
    </message>
    <message>
        <source>Closes the user guide</source>
        <translation>Schließt die Anleitung</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>CJobMenu</name>
    <message>
        <source>Open File</source>
        <translation>Datei öffnen</translation>
    </message>
    <message>
        <source>Show in Folder</source>
        <translation>Im Ordner zeigen</translation>
    </message>
    <message>
        <source>Copy Reason</source>
        <translation>Grund kopieren</translation>
    </message>
    <message>
        <source>Show Encoder Output...</source>
        <translation>Ausgabe des Kodierers zeigen...</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausieren</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Fortsetzen</translation>
    </message>
</context>
<context>
    <name>CJobModel</name>
    <message>
        <source>%1 is not a regular file</source>
        <translation>%1 ist keine gewöhnliche Datei</translation>
    </message>
</context>
<context>
    <name>CJobsTableModel</name>
    <message>
        <source>Model</source>
        <translation>Modell</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Quelle</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Dauer</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Res</source>
        <translation>Aufl.</translation>
    </message>
    <message>
        <source>Bitrate</source>
        <translation>Datenrate</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>In progress</source>
        <translation>Läuft</translation>
    </message>
    <message>
        <source>Complete</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Interrupted</source>
        <translation>Gestoppt</translation>
    </message>
    <message>
        <source>Skipped</source>
        <translation>Übersprungen</translation>
    </message>
    <message>
        <source>Reading</source>
        <translation>Wird gelesen</translation>
    </message>
    <message>
        <source>Queued</source>
        <translation>In der Warteschlange</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Angehalten</translation>
    </message>
    <message>
        <source>Complete with warning</source>
        <translation>Fertig, mit Warnung</translation>
    </message>
</context>
<context>
    <name>CLiveLine</name>
    <message>
        <source>%1 left</source>
        <translation>%1 übrig</translation>
    </message>
    <message>
        <source>%1 converted</source>
        <translation>%1 umgewandelt</translation>
    </message>
</context>
<context>
    <name>CMainWindow</name>
    <message>
        <source>MainWindow</source>
        <translation>Hauptfenster</translation>
    </message>
    <message>
        <source>Logo Icon</source>
        <translation>Logo-Symbol</translation>
    </message>
    <message>
        <source>Logo</source>
        <translation>Logo</translation>
    </message>
    <message>
        <source>The is would be converter logo</source>
        <translation>Hier wäre das Konverter-Logo</translation>
    </message>
    <message>
        <source>Add File</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>Add Folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Output Directory:</source>
        <translation>Ausgabeordner:</translation>
    </message>
    <message>
        <source>Save in the input file directory</source>
        <translation>Im Quellordner speichern</translation>
    </message>
    <message>
        <source>Output Format:</source>
        <translation>Ausgabeformat:</translation>
    </message>
    <message>
        <source>Advanced Options</source>
        <translation>Weitere Optionen</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>Umwandeln</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>About Kalvenor</source>
        <translation>Über Kalvenor</translation>
    </message>
    <message>
        <source>Batch Settings</source>
        <translation>Stapeloptionen</translation>
    </message>
    <message>
        <source>What a batch does when an output exists, how many conversions run at once, subfolders and the encoder</source>
        <translation>Was ein Stapel tut, wenn eine Zieldatei existiert, wie viele Umwandlungen gleichzeitig laufen, Unterordner und der Kodierer</translation>
    </message>
    <message>
        <source>Total Progress:</source>
        <translation>Gesamt:</translation>
    </message>
    <message>
        <source>%p%</source>
        <translation>%p%</translation>
    </message>
    <message>
        <source>Media Converter</source>
        <translation>Medienkonverter</translation>
    </message>
    <message>
        <source>A conversion is running. Stop it and quit?</source>
        <translation>Eine Umwandlung läuft. Anhalten und beenden?</translation>
    </message>
    <message>
        <source>All supported formats (%1)</source>
        <translation>Alle unterstützten Formate (%1)</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Quits Kalvenor (Ctrl+Q); while a batch runs it asks first</source>
        <translation>Beendet Kalvenor (Strg+Q); während ein Stapel läuft, fragt es zuerst</translation>
    </message>
    <message>
        <source>Adds media files to the table (Ctrl+O)</source>
        <translation>Fügt der Tabelle Mediendateien hinzu (Strg+O)</translation>
    </message>
    <message>
        <source>Adds the media files of a folder (Ctrl+Shift+O)</source>
        <translation>Fügt die Mediendateien eines Ordners hinzu (Strg+Umschalt+O)</translation>
    </message>
    <message>
        <source>Removes the selected rows from the table (Delete)</source>
        <translation>Entfernt die ausgewählten Zeilen aus der Tabelle (Entf)</translation>
    </message>
    <message>
        <source>Choose the output directory</source>
        <translation>Ausgabeordner wählen</translation>
    </message>
    <message>
        <source>The converted files are written to the chosen directory</source>
        <translation>Die umgewandelten Dateien werden in den gewählten Ordner geschrieben</translation>
    </message>
    <message>
        <source>Frame size, frame rate and bitrates of the converted files</source>
        <translation>Bildgröße, Bildrate und Bitraten der umgewandelten Dateien</translation>
    </message>
    <message>
        <source>Opens the user guide (F1)</source>
        <translation>Öffnet das Benutzerhandbuch (F1)</translation>
    </message>
    <message>
        <source>Version, encoder and licence</source>
        <translation>Version, Encoder und Lizenz</translation>
    </message>
    <message>
        <source>The saved queue could not be read. It was kept as %1, and the queue starts empty.</source>
        <translation>Die gespeicherte Warteschlange konnte nicht gelesen werden. Sie wurde als %1 aufbewahrt, und die Warteschlange beginnt leer.</translation>
    </message>
    <message numerus="yes">
        <source>Removed %n unfinished conversion folder(s) left by a session that ended before its batch.</source>
        <translation>
            <numerusform>%n unfertiger Umwandlungsordner einer früher beendeten Sitzung wurde entfernt.</numerusform>
            <numerusform>%n unfertige Umwandlungsordner einer früher beendeten Sitzung wurden entfernt.</numerusform>
        </translation>
    </message>
    <message>
        <source>Quit Kalvenor?</source>
        <translation>Kalvenor beenden?</translation>
    </message>
    <message>
        <source>Stop and Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Keep Converting</source>
        <translation>Weiter umwandeln</translation>
    </message>
</context>
<context>
    <name>CMediaInfo</name>
    <message>
        <source>This file cannot be read as media.</source>
        <translation>Diese Datei lässt sich nicht als Medium lesen.</translation>
    </message>
    <message>
        <source>This file cannot be read as media: %1</source>
        <translation>Diese Datei lässt sich nicht als Medium lesen: %1</translation>
    </message>
</context>
<context>
    <name>CMessageDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>COptionsDialog</name>
    <message>
        <source>Media Options</source>
        <translation>Medienoptionen</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Sets every option to No change</source>
        <translation>Setzt jede Option auf Unverändert</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Video Options</source>
        <translation>Videooptionen</translation>
    </message>
    <message>
        <source>Audio Options</source>
        <translation>Audiooptionen</translation>
    </message>
    <message>
        <source>No change</source>
        <translation>Unverändert</translation>
    </message>
    <message>
        <source>Closes without changing the options</source>
        <translation>Schließt, ohne die Optionen zu ändern</translation>
    </message>
    <message>
        <source>Keeps these options for the next conversions</source>
        <translation>Behält diese Optionen für die nächsten Umwandlungen</translation>
    </message>
    <message>
        <source>%1 holds no video: the video options do not apply to it.</source>
        <translation>%1 enthält kein Bild: Die Videooptionen gelten dafür nicht.</translation>
    </message>
    <message>
        <source>%1 holds no sound: the audio options do not apply to it.</source>
        <translation>%1 enthält keinen Ton: Die Audiooptionen gelten dafür nicht.</translation>
    </message>
</context>
<context>
    <name>CPowerAction</name>
    <message>
        <source>Windows refused (error %1)</source>
        <translation>Windows hat abgelehnt (Fehler %1)</translation>
    </message>
    <message>
        <source>This system offers no way to do it</source>
        <translation>Dieses System bietet dafür keinen Weg</translation>
    </message>
</context>
<context>
    <name>CPreset</name>
    <message>
        <source>&quot;%1&quot; is no output format</source>
        <translation>„%1“ ist kein Ausgabeformat</translation>
    </message>
    <message>
        <source>video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no %2 option</source>
        <translation>„%1“ ist keine %2-Option</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no value of the %2 option %3</source>
        <translation>„%1“ ist kein Wert der %2-Option %3</translation>
    </message>
    <message>
        <source>it holds no preset</source>
        <translation>sie enthält keine Voreinstellung</translation>
    </message>
    <message>
        <source>the option &quot;%1&quot; has no text value</source>
        <translation>die Option „%1“ hat keinen Textwert</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no key of a preset, or its value has the wrong kind</source>
        <translation>„%1“ ist kein Schlüssel einer Voreinstellung, oder sein Wert hat die falsche Art</translation>
    </message>
    <message>
        <source>it names no preset</source>
        <translation>sie nennt keine Voreinstellung</translation>
    </message>
    <message>
        <source>This ffmpeg has no %1 encoder</source>
        <translation>Dieses ffmpeg hat keinen %1-Encoder</translation>
    </message>
</context>
<context>
    <name>CPresetListing</name>
    <message>
        <source>available</source>
        <translation>verfügbar</translation>
    </message>
    <message>
        <source>no encoder</source>
        <translation>kein Encoder</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>unbekannt</translation>
    </message>
    <message>
        <source>Preset not read: %1
</source>
        <translation>Voreinstellung nicht gelesen: %1
</translation>
    </message>
</context>
<context>
    <name>CPresetStore</name>
    <message>
        <source>a preset of that name comes first</source>
        <translation>eine Voreinstellung dieses Namens kommt zuerst</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>A preset needs a name.</source>
        <translation>Eine Voreinstellung braucht einen Namen.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a preset that comes with the program; choose another name.</source>
        <translation>„%1“ ist eine Voreinstellung des Programms; wählen Sie einen anderen Namen.</translation>
    </message>
    <message>
        <source>Cannot create the folder %1</source>
        <translation>Der Ordner %1 kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>Cannot save the preset &quot;%1&quot;: %2</source>
        <translation>Die Voreinstellung „%1“ kann nicht gespeichert werden: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no preset of yours.</source>
        <translation>„%1“ ist keine Ihrer Voreinstellungen.</translation>
    </message>
    <message>
        <source>There is a preset named &quot;%1&quot; already.</source>
        <translation>Es gibt schon eine Voreinstellung namens „%1“.</translation>
    </message>
    <message>
        <source>Cannot remove the preset &quot;%1&quot;: %2</source>
        <translation>Die Voreinstellung „%1“ kann nicht entfernt werden: %2</translation>
    </message>
    <message>
        <source>There is no preset named &quot;%1&quot;.</source>
        <translation>Es gibt keine Voreinstellung namens „%1“.</translation>
    </message>
    <message>
        <source>Cannot export to %1: %2</source>
        <translation>Export nach %1 nicht möglich: %2</translation>
    </message>
    <message>
        <source>%1 was not imported: %2</source>
        <translation>%1 wurde nicht importiert: %2</translation>
    </message>
</context>
<context>
    <name>CProbeRunner</name>
    <message>
        <source>%1 makes the media reader hang</source>
        <translation>%1 lässt das Medienlesen hängen</translation>
    </message>
    <message>
        <source>%1 makes the media reader crash</source>
        <translation>%1 bringt das Medienlesen zum Absturz</translation>
    </message>
</context>
<context>
    <name>CProgressItemDelegate</name>
    <message>
        <source>%1 converted</source>
        <translation>%1 umgewandelt</translation>
    </message>
    <message>
        <source>estimating…</source>
        <translation>schätze…</translation>
    </message>
</context>
<context>
    <name>CRemoteBatch</name>
    <message>
        <source>it did not answer</source>
        <translation>er hat nicht geantwortet</translation>
    </message>
    <message>
        <source>Cannot write to %1: %2</source>
        <translation>Kann nicht in %1 schreiben: %2</translation>
    </message>
    <message>
        <source>%1 already exists</source>
        <translation>%1 existiert bereits</translation>
    </message>
    <message>
        <source>the job ended with status %1</source>
        <translation>der Auftrag endete mit Status %1</translation>
    </message>
    <message>
        <source>its connection ended</source>
        <translation>seine Verbindung endete</translation>
    </message>
    <message>
        <source>The result did not come back from %1</source>
        <translation>Das Ergebnis kam nicht von %1 zurück</translation>
    </message>
    <message>
        <source>Cannot rename the finished file to %1</source>
        <translation>Kann die fertige Datei nicht in %1 umbenennen</translation>
    </message>
    <message>
        <source>No machine could convert it.</source>
        <translation>Kein Rechner konnte sie umwandeln.</translation>
    </message>
    <message>
        <source>No machine could convert it: %1</source>
        <translation>Kein Rechner konnte sie umwandeln: %1</translation>
    </message>
</context>
<context>
    <name>CRemoteConversion</name>
    <message>
        <source>this machine</source>
        <translation>diesem Rechner</translation>
    </message>
    <message>
        <source>Converting on other machines needs GNU parallel, which is not installed.</source>
        <translation>Umwandeln auf anderen Rechnern braucht GNU parallel, das nicht installiert ist.</translation>
    </message>
    <message>
        <source>Nothing to convert.</source>
        <translation>Nichts umzuwandeln.</translation>
    </message>
    <message>
        <source>%1 lost a job, which goes to another machine: %2</source>
        <translation>%1 hat einen Auftrag verloren, der an einen anderen Rechner geht: %2</translation>
    </message>
    <message>
        <source>%1: failed: no such file or folder</source>
        <translation>%1: fehlgeschlagen: keine solche Datei und kein solcher Ordner</translation>
    </message>
    <message>
        <source>%1: failed: not a regular file</source>
        <translation>%1: fehlgeschlagen: keine reguläre Datei</translation>
    </message>
    <message>
        <source>%1 is left out: it cannot convert: %2</source>
        <translation>%1 bleibt außen vor: er kann nicht umwandeln: %2</translation>
    </message>
    <message>
        <source>None of the machines can convert.</source>
        <translation>Keiner der Rechner kann umwandeln.</translation>
    </message>
    <message>
        <source>Stopping: the conversions on every machine end without leaving files.</source>
        <translation>Anhalten: Die Umwandlungen auf jedem Rechner enden, ohne Dateien zu hinterlassen.</translation>
    </message>
    <message>
        <source> on %1</source>
        <translation> auf %1</translation>
    </message>
    <message>
        <source>%1 converted on %2</source>
        <translation>%1 umgewandelt auf %2</translation>
    </message>
    <message>
        <source>%1 on %2</source>
        <translation>%1 auf %2</translation>
    </message>
</context>
<context>
    <name>CResultCheck</name>
    <message>
        <source>The result lacks video tracks: it holds %1 of %2.</source>
        <translation>Dem Ergebnis fehlen Videospuren: Es enthält %1 von %2.</translation>
    </message>
    <message>
        <source>The result lacks audio tracks: it holds %1 of %2.</source>
        <translation>Dem Ergebnis fehlen Tonspuren: Es enthält %1 von %2.</translation>
    </message>
    <message>
        <source>The result lacks subtitle tracks: it holds %1 of %2.</source>
        <translation>Dem Ergebnis fehlen Untertitelspuren: Es enthält %1 von %2.</translation>
    </message>
    <message>
        <source>The result cannot be read back.</source>
        <translation>Das Ergebnis lässt sich nicht zurücklesen.</translation>
    </message>
    <message>
        <source>The source is damaged in places; the result may show it.</source>
        <translation>Die Quelle ist stellenweise beschädigt; das Ergebnis kann es zeigen.</translation>
    </message>
    <message>
        <source>The result is %1 s long; the source is %2 s.</source>
        <translation>Das Ergebnis ist %1 s lang; die Quelle %2 s.</translation>
    </message>
    <message>
        <source>The source is damaged: %1 of %2 s could be read.</source>
        <translation>Die Quelle ist beschädigt: %1 von %2 s ließen sich lesen.</translation>
    </message>
    <message>
        <source>The source ends early: %1 of the %2 s its header gives could be read.</source>
        <translation>Die Quelle endet vorzeitig: %1 der %2 s laut Dateikopf ließen sich lesen.</translation>
    </message>
    <message>
        <source>The result could not be checked: the encoder did not start.</source>
        <translation>Das Ergebnis ließ sich nicht prüfen: Der Encoder startete nicht.</translation>
    </message>
</context>
<context>
    <name>CSettings</name>
    <message>
        <source>%1 is not a regular file: it is left alone, and this run starts from the defaults and remembers nothing.</source>
        <translation>%1 ist keine reguläre Datei: Sie bleibt unberührt, und dieser Lauf beginnt mit den Voreinstellungen und merkt sich nichts.</translation>
    </message>
</context>
<context>
    <name>CSingleInstance</name>
    <message>
        <source>Files of a later start open in a window of their own: %1.</source>
        <translation>Dateien eines späteren Starts öffnen sich in einem eigenen Fenster: %1.</translation>
    </message>
    <message>
        <source>Refused a hand-over from another user.</source>
        <translation>Übergabe von einem anderen Benutzer abgelehnt.</translation>
    </message>
    <message>
        <source>Refused a hand-over of %1 bytes.</source>
        <translation>Übergabe von %1 Bytes abgelehnt.</translation>
    </message>
    <message>
        <source>%1 is not a folder of this user&apos;s only</source>
        <translation>%1 ist kein Ordner allein dieses Benutzers</translation>
    </message>
</context>
<context>
    <name>CSleepInhibitor</name>
    <message>
        <source>Converting 1 file</source>
        <translation>1 Datei wird umgewandelt</translation>
    </message>
    <message>
        <source>Converting %1 files</source>
        <translation>%1 Dateien werden umgewandelt</translation>
    </message>
</context>
<context>
    <name>CSourceAdder</name>
    <message>
        <source>Open File</source>
        <translation>Datei öffnen</translation>
    </message>
    <message>
        <source>Open Directory</source>
        <translation>Ordner öffnen</translation>
    </message>
</context>
<context>
    <name>CSourceCleanup</name>
    <message>
        <source>the result does not decode cleanly: %1</source>
        <translation>das Ergebnis lässt sich nicht fehlerfrei dekodieren: %1</translation>
    </message>
    <message>
        <source>the source&apos;s length is not known</source>
        <translation>die Länge der Quelle ist unbekannt</translation>
    </message>
    <message>
        <source>the result&apos;s length could not be read</source>
        <translation>die Länge des Ergebnisses ließ sich nicht lesen</translation>
    </message>
    <message>
        <source>the result lasts %1 s, the source %2 s</source>
        <translation>das Ergebnis dauert %1 s, die Quelle %2 s</translation>
    </message>
    <message>
        <source>the batch was stopped before the result was checked</source>
        <translation>der Stapel wurde gestoppt, bevor das Ergebnis geprüft war</translation>
    </message>
    <message>
        <source>the result could not be decoded</source>
        <translation>das Ergebnis ließ sich nicht dekodieren</translation>
    </message>
    <message>
        <source>the trash does not take it</source>
        <translation>der Papierkorb nimmt sie nicht an</translation>
    </message>
    <message>
        <source>Source moved to the trash</source>
        <translation>Quelle in den Papierkorb verschoben</translation>
    </message>
    <message>
        <source>Source kept: %1</source>
        <translation>Quelle behalten: %1</translation>
    </message>
</context>
<context>
    <name>CSourceFit</name>
    <message>
        <source>%1 cannot store %2 Hz audio; choose %3 under Frequency</source>
        <translation>%1 kann keinen Ton mit %2 Hz speichern; wählen Sie %3 unter Abtastrate</translation>
    </message>
    <message>
        <source>%1 cannot store %2 pictures: their sides must divide by %3; choose another size under Size</source>
        <translation>%1 kann keine Bilder mit %2 speichern: ihre Seiten müssen durch %3 teilbar sein; wählen Sie unter Größe eine andere Größe</translation>
    </message>
    <message>
        <source>%1 cannot store pictures as large as %2; choose %3 or smaller under Size</source>
        <translation>%1 kann keine so großen Bilder wie %2 speichern; wählen Sie unter Größe %3 oder kleiner</translation>
    </message>
</context>
<context>
    <name>CStreamMapping</name>
    <message>
        <source>Cover picture %1%2</source>
        <translation>Titelbild %1%2</translation>
    </message>
    <message>
        <source>Video track %1%2</source>
        <translation>Videospur %1%2</translation>
    </message>
    <message>
        <source>Audio track %1%2</source>
        <translation>Tonspur %1%2</translation>
    </message>
    <message>
        <source>Subtitle track %1%2</source>
        <translation>Untertitelspur %1%2</translation>
    </message>
    <message>
        <source>%1 was not kept: %2 holds one video track.</source>
        <translation>%1 wurde nicht übernommen: %2 fasst eine Videospur.</translation>
    </message>
    <message>
        <source>%1 was not kept: %2 holds one audio track.</source>
        <translation>%1 wurde nicht übernommen: %2 fasst eine Tonspur.</translation>
    </message>
    <message>
        <source>%1 was not kept: %2 holds one subtitle track.</source>
        <translation>%1 wurde nicht übernommen: %2 fasst eine Untertitelspur.</translation>
    </message>
    <message>
        <source>%1 was not kept: %2 holds no subtitles.</source>
        <translation>%1 wurde nicht übernommen: %2 fasst keine Untertitel.</translation>
    </message>
    <message>
        <source>%1 was not kept: it is drawn as pictures, and %2 holds text subtitles only.</source>
        <translation>%1 wurde nicht übernommen: Sie besteht aus Bildern, und %2 fasst nur Text-Untertitel.</translation>
    </message>
    <message>
        <source>%1 was not kept: %2 holds no cover pictures.</source>
        <translation>%1 wurde nicht übernommen: %2 fasst keine Titelbilder.</translation>
    </message>
</context>
<context>
    <name>CWindowShell</name>
    <message>
        <source>Minimize</source>
        <translation>Minimieren</translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation>Maximieren</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Puts the window away to the task bar</source>
        <translation>Legt das Fenster in die Taskleiste</translation>
    </message>
    <message>
        <source>Gives the window the whole screen, or its own size again</source>
        <translation>Gibt dem Fenster den ganzen Bildschirm oder wieder seine eigene Größe</translation>
    </message>
</context>
<context>
    <name>CWorkerReport</name>
    <message>
        <source>Cannot rename the finished file to %1</source>
        <translation>Kann die fertige Datei nicht in %1 umbenennen</translation>
    </message>
</context>
<context>
    <name>QFileDialog</name>
    <message>
        <source>Programs (*.exe)</source>
        <translation>Programme (*.exe)</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Application error</source>
        <translation>Anwendungsfehler</translation>
    </message>
</context>
<context>
    <name>notAddedText</name>
    <message>
        <source>%1 and %2 more</source>
        <translation>%1 und %2 weitere</translation>
    </message>
    <message>
        <source>File not added</source>
        <translation>Datei nicht hinzugefügt</translation>
    </message>
    <message>
        <source>Files not added</source>
        <translation>Dateien nicht hinzugefügt</translation>
    </message>
    <message>
        <source>%1 does not exist.</source>
        <translation>%1 gibt es nicht.</translation>
    </message>
    <message>
        <source>%1 do not exist.</source>
        <translation>%1 gibt es nicht.</translation>
    </message>
    <message>
        <source>%1 is not a media file Kalvenor reads.</source>
        <translation>%1 ist keine Mediendatei, die Kalvenor liest.</translation>
    </message>
    <message>
        <source>%1 are not media files Kalvenor reads.</source>
        <translation>%1 sind keine Mediendateien, die Kalvenor liest.</translation>
    </message>
    <message>
        <source>%1 has a name that is not valid here.</source>
        <translation>%1 hat einen Namen, der hier nicht gültig ist.</translation>
    </message>
    <message>
        <source>%1 have names that are not valid here.</source>
        <translation>%1 haben Namen, die hier nicht gültig sind.</translation>
    </message>
</context>
<context>
    <name>processEndPlatform</name>
    <message>
        <source>killed</source>
        <translation>abgebrochen</translation>
    </message>
    <message>
        <source>terminated</source>
        <translation>beendet</translation>
    </message>
    <message>
        <source>interrupted</source>
        <translation>unterbrochen</translation>
    </message>
    <message>
        <source>hung up</source>
        <translation>aufgelegt</translation>
    </message>
    <message>
        <source>quit</source>
        <translation>verlassen</translation>
    </message>
    <message>
        <source>The encoder was ended by signal %1 (%2) after %3.</source>
        <translation>Der Encoder wurde nach %3 durch Signal %1 (%2) beendet.</translation>
    </message>
    <message>
        <source>The encoder crashed (signal %1).</source>
        <translation>Der Encoder ist abgestürzt (Signal %1).</translation>
    </message>
    <message>
        <source>The encoder crashed (exception 0x%1).</source>
        <translation>Der Encoder ist abgestürzt (Ausnahme 0x%1).</translation>
    </message>
</context>
</TS>
