// The window's keyframe video: computed off the GUI thread into each kind of output,
// cancelled and resumed, given up when its document closes, and written as the commands of
// zelvan-render, which make the same video.
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app_fixture.h"
#include "assemble_command.h"
#include "deep_fra_file.h"
#include "keyframe_folder.h"
#include "keyframe_manifest.h"
#include "keyframes_command.h"
#include "resource_ids.h"
#include "scripted_host.h"
#include "slow_view.h"
#include "video_probe.h"

namespace fs = std::filesystem;

namespace {

// A computed document whose view is a zoom; deep enough, it takes some twenty keyframes, the
// innermost slow.
CZelvanDoc* ZoomedDocument(AppFixture& f, bool deep) {
    // The base view is 2 wide and 1.5 high, the 4:3 shape of its 40x30 image and of the 32x24
    // video in Settings, so neither is stretched.
    CZelvanDoc* doc = f.doc();
    FractalParams p = doc->Params();
    p.width = 40;
    p.height = 30;
    p.x1 = -1.5, p.x2 = 0.5;
    p.y1 = -0.75, p.y2 = 0.75;
    if (deep) {
        // The size and quality are set before DeepZoom fills in the deep zoom; the image becomes
        // square here, unlike the video's frames.
        p.width = p.height = 64;
        p.quality = 2;
        DeepZoom(p);
    }
    doc->CommitRecord(p);
    AppFixture::Computed(doc);
    return doc;
}

// Two seconds at 5 frames per second make 2 * 5 = 10 steps and so 11 frames, numbered 0 to 10,
// since both ends of the zoom are shown. Runs that share a fixture also share the "keys" folder
// unless the test changes keyframeDir.
KeyframeVideoSettings Settings(AppFixture& f, const QString& output) {
    KeyframeVideoSettings settings;
    settings.width = 32;
    settings.height = 24;
    settings.duration = 2;
    settings.framesPerSecond = 5;
    settings.output = f.Path(output);
    settings.keyframeDir = f.Path("keys");
    return settings;
}

// Runs the command and waits until the video has ended.
bool Make(AppFixture& f, CZelvanDoc* doc) {
    // Execute returns while the keyframes are still being computed, hence the wait. A cancelled or
    // refused video also ends the animation, so true means only that it is over; callers check the
    // reports and the output. The document must outlive the wait, which reads it through a plain
    // pointer.
    f.frame()->Execute(ID_FRACTAL_KEYFRAME_VIDEO);
    return WaitFor([doc] { return !doc->IsAnimating(); }, kDeepZoomWait);
}

// The folder's manifest; a sequence of no keyframes when it has none.
KeyframeSequence Manifest(const QString& dir) {
    KeyframeSequence sequence;
    // The result of the read is not needed: without a manifest the sequence keeps its initial
    // state.
    ReadKeyframeManifest((dir + "/keyframes.txt").toStdString(), sequence);
    return sequence;
}

// The keyframe files in dir, each with its last change.
std::map<std::string, fs::file_time_type> KeyframeFiles(const QString& dir) {
    std::map<std::string, fs::file_time_type> files;
    // The iterator throws when dir does not exist, so call this only after a run that created the
    // folder.
    for (const fs::directory_entry& entry : fs::directory_iterator(dir.toStdString())) {
        // Every entry but the manifest counts, so a stray file left by a run would also upset the
        // comparisons of sizes.
        if (entry.path().filename() != kKeyframeManifestName)
            files[entry.path().filename().string()] = entry.last_write_time();
    }
    return files;
}

std::string Slurp(const std::string& path) {
    // Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
    // string, not an error.
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// The words of a shell command line of plain and single-quoted words.
std::vector<std::string> ShellWords(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false, quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // Inside quotes a backslash is an ordinary character and only the next quote ends the
        // quoting. The word goes on after it: 'it'\''s' is read as the single word it's.
        if (quoted) {
            if (c == '\'')
                quoted = false;
            else
                word += c;
        } else if (c == '\'') {
            // Setting inWord here makes '' count as an empty word instead of vanishing.
            quoted = inWord = true;
        } else if (c == '\\' && i + 1 < line.size()) {
            // Outside quotes a backslash takes the next character literally, even a space or a
            // quote.
            word += line[++i];
            inWord = true;
        } else if (c == ' ') {
            // Only a started word is stored, so several spaces in a row give no empty words.
            if (inWord)
                words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    // The last word has no space after it to store it.
    if (inWord)
        words.push_back(word);
    return words;
}

}  // namespace

// Qt Test runs each slot as a test, once per row where a _data slot of the same name exists. Each
// run builds its own AppFixture, and a ScriptedHost answers the settings question in place of a
// dialog and records what the window reports.
class KeyframeVideoTest : public QObject {
    Q_OBJECT
  private slots:
    // The video from the general view in to the current one: keyframes at the video's size,
    // the frames and rate asked for, whatever the output.
    void makesTheVideo_data() {
        QTest::addColumn<QString>("output");
        QTest::newRow("MP4") << "zoom.mp4";
        QTest::newRow("Matroska") << "zoom.mkv";
        QTest::newRow("AVI") << "zoom.avi";
    }
    void makesTheVideo() {
        QFETCH(QString, output);
        if (!HaveFfmpeg())
            QSKIP("ffprobe and ffmpeg are absent");
        AppFixture f;
        CZelvanDoc* doc = ZoomedDocument(f, false);
        // Copied before the run, to show afterwards that making the video left the document's own
        // view alone.
        const FractalView view = doc->View();
        ScriptedHost host;
        KeyframeVideoSettings proposal;
        // Keeps what the command proposed, then answers with other values: the proposal has the
        // view's 40x30, the answer 32x24, so the probe below tells which one was used.
        host.keyframeVideo = [&](KeyframeVideoSettings offered) {
            proposal = offered;
            return Settings(f, output);
        };
        QVERIFY(Make(f, doc));
        QVERIFY2(host.reports.empty(), qPrintable(host.ReportTexts().join(" | ")));
        QCOMPARE(proposal.width, 40);
        QCOMPARE(proposal.height, 30);
        QVERIFY(!proposal.method);
        QCOMPARE(host.keyframeProgressShown, 1);
        const VideoProbe probe = ProbeVideo(f.Path(output).toStdString());
        QCOMPARE(probe.readFrames, 11);
        QCOMPARE(probe.rate, std::string("5/1"));
        QCOMPARE(probe.width, 32);
        QCOMPARE(probe.height, 24);
        // The zoom reaches the whole window: three keyframes from a window 2 wide centred
        // at -0.5.
        const KeyframeSequence sequence = Manifest(f.Path("keys"));
        QCOMPARE(sequence.count, 3);
        QCOMPARE(KeyframeFiles(f.Path("keys")).size(), size_t(3));
        // Comparing the encoded files covers all that a view file stores, not just the window. The
        // sequence holds its end with a normalized window, so the view is normalized too.
        QCOMPARE(EncodeViewFile(sequence.end), EncodeViewFile(view.WithNormalizedWindow()));
        QVERIFY(!doc->IsAnimating());
        QCOMPARE(doc->View().Record().x1, view.Record().x1);
    }

    // Cancel stops after the keyframe being made and leaves no video; the complete keyframes
    // stay, and the next run computes only the others.
    void cancelKeepsCompleteKeyframesForTheNextRun() {
        if (!HaveFfmpeg())
            QSKIP("ffprobe and ffmpeg are absent");
        AppFixture f;
        CZelvanDoc* doc = ZoomedDocument(f, true);
        ScriptedHost host;
        host.keyframeVideo = [&](KeyframeVideoSettings) { return Settings(f, "zoom.mkv"); };
        // Set before the run, so that the cancellation is already there when the computation first
        // looks for it.
        host.cancel = true;
        QVERIFY(Make(f, doc));
        QVERIFY(host.reports.empty());
        QVERIFY(!QFile::exists(f.Path("zoom.mkv")));
        const KeyframeSequence sequence = Manifest(f.Path("keys"));
        // Doubling 4e-6 twenty-one times gives about 8.4, much as doubling 2 twice gives 8 in the
        // test above: both counts, 22 and 3, fit keyframes each twice as wide as the one before.
        QCOMPARE(sequence.count, 22);  // out from a window 4e-6 wide
        const auto kept = KeyframeFiles(f.Path("keys"));
        QVERIFY(kept.size() < size_t(sequence.count));
        // The files kept must be the first ones of the sequence, numbered from 0 without a gap,
        // and each must be complete.
        for (int32_t k = 0; k < int32_t(kept.size()); ++k)
            QVERIFY(KeyframeIsComplete(f.Path("keys").toStdString(), sequence, k));

        host.cancel = false;
        // The same settings name the same folder, so this run finds the keyframes already there.
        QVERIFY(Make(f, doc));
        QVERIFY2(host.reports.empty(), qPrintable(host.ReportTexts().join(" | ")));
        QCOMPARE(ProbeVideo(f.Path("zoom.mkv").toStdString()).readFrames, 11);
        const auto all = KeyframeFiles(f.Path("keys"));
        QCOMPARE(all.size(), size_t(sequence.count));
        // An unchanged write time shows that the file was reused, not computed again; at() throws
        // if one has disappeared.
        for (const auto& [name, time] : kept)
            QVERIFY2(all.at(name) == time, name.c_str());
    }

    // Closing the document cancels the video, which leaves no file.
    void closingTheDocumentCancels() {
        AppFixture f;
        // The document is destroyed during the test; a QPointer becomes null then instead of
        // dangling.
        QPointer<CZelvanDoc> doc = ZoomedDocument(f, true);
        ScriptedHost host;
        host.keyframeVideo = [&](KeyframeVideoSettings) { return Settings(f, "frames"); };
        bool closed = false;
        host.onKeyframeStep = [&](int32_t, int32_t) {
            if (!closed) {
                // Set before the command runs, so that a step reported during or after the closing
                // does not issue it again.
                closed = true;
                f.frame()->Execute(ID_FILE_CLOSE);
            }
        };
        // Make would not do here: its wait calls IsAnimating on a document that is being deleted.
        // The count of documents is watched instead.
        f.frame()->Execute(ID_FRACTAL_KEYFRAME_VIDEO);
        QVERIFY(WaitFor([&] { return f.documentCount() == 0; }));
        QVERIFY(host.reports.empty());
        QVERIFY(!QDir(f.Path("frames")).exists());
        const KeyframeSequence sequence = Manifest(f.Path("keys"));
        const auto kept = KeyframeFiles(f.Path("keys"));
        QVERIFY(kept.size() < size_t(sequence.count));
    }

    // The commands written beside the keyframe folder, run as they are, make the video the
    // window makes, with the view's file saved beside them and the colouring asked for.
    void commandsMakeTheWindowsVideo() {
        AppFixture f;
        CZelvanDoc* doc = ZoomedDocument(f, false);
        ScriptedHost host;
        KeyframeVideoSettings commands = Settings(f, "script-frames");
        commands.keyframeDir = f.Path("script-keys");
        commands.method = ColourMethod::kHistogram;
        commands.action = KeyframeVideoSettings::Action::WriteCommands;
        host.keyframeVideo = [&](KeyframeVideoSettings) { return commands; };
        // A plain Execute is enough, as writing the commands starts no animation and is finished
        // when it returns.
        f.frame()->Execute(ID_FRACTAL_KEYFRAME_VIDEO);
        QVERIFY(!doc->IsAnimating());
        QVERIFY2(host.reports.empty(), qPrintable(host.ReportTexts().join(" | ")));
        QCOMPARE(host.keyframeProgressShown, 0);
        const QString script = f.Path("script-keys.sh");
        const QString fra = f.Path("script-keys.fra");
        QCOMPARE(host.informed,
                 QStringList{QString::fromUtf8("Les commandes sont écrites dans « %1 », la vue "
                                               "dans « %2 ».")
                                 .arg(script, fra)});
        QVERIFY(QFileInfo(script).isExecutable());
        QCOMPARE(Slurp(fra.toStdString()), EncodeViewFile(doc->View()));
        // The script and the view file take the keyframe folder's name and lie beside it; the
        // folder itself appears only when the commands run.
        QVERIFY(!QDir(f.Path("script-keys")).exists());

        std::istringstream lines(Slurp(script.toStdString()));
        std::vector<std::vector<std::string>> runs;
        for (std::string line; std::getline(lines, line);) {
            // Only the lines that start with the program's name are commands to run; the script's
            // other lines are passed over.
            if (line.rfind("zelvan-render ", 0) == 0)
                runs.push_back(ShellWords(line));
        }
        QCOMPARE(runs.size(), size_t(2));
        const std::string dir = f.Path("script-keys").toStdString();
        QCOMPARE(runs[0], (std::vector<std::string>{"zelvan-render", "keyframes", fra.toStdString(),
                                                    dir, "--size", "32x24"}));
        // The rate, duration and colouring belong to this command alone: the keyframes depend on
        // the view and the size, so they could be assembled again with other values.
        QCOMPARE(runs[1],
                 (std::vector<std::string>{"zelvan-render", "assemble", dir,
                                           f.Path("script-frames").toStdString(), "--fps", "5",
                                           "--duration", "2", "--colouring", "histogram"}));
        std::ostringstream out, err;
        // The order matters, since assemble reads the folder that keyframes fills. Both run inside
        // the test through the functions behind the commands, without the program's name in front.
        for (const std::vector<std::string>& run : runs) {
            const std::vector<std::string> args(run.begin() + 1, run.end());
            const int status = args[0] == "keyframes" ? RunKeyframesCommand(args, out, err)
                                                      : RunAssembleCommand(args, out, err);
            QVERIFY2(status == 0, err.str().c_str());
        }

        // Everything but the action and the paths stays the same. A keyframe folder of its own
        // makes the window compute its keyframes instead of reusing the script's.
        KeyframeVideoSettings compute = commands;
        compute.action = KeyframeVideoSettings::Action::Compute;
        compute.output = f.Path("window-frames");
        compute.keyframeDir = f.Path("window-keys");
        host.keyframeVideo = [&](KeyframeVideoSettings) { return compute; };
        QVERIFY(Make(f, doc));
        QVERIFY2(host.reports.empty(), qPrintable(host.ReportTexts().join(" | ")));
        QCOMPARE(Slurp(f.Path("window-keys/keyframes.txt").toStdString()),
                 Slurp(dir + "/keyframes.txt"));
        for (int n = 0; n <= 10; ++n) {
            const QString name = QString::asprintf("/frame-%08d.png", n);
            const std::string window = Slurp((f.Path("window-frames") + name).toStdString());
            // Two missing files would both read as empty and compare equal, so the window's frame
            // must have content first.
            QVERIFY(!window.empty());
            QVERIFY2(window == Slurp((f.Path("script-frames") + name).toStdString()),
                     qPrintable(name));
        }
    }

    // A folder that holds another sequence is refused with its reason; nothing is written.
    void anotherSequencesFolderIsRefused() {
        AppFixture f;
        CZelvanDoc* doc = ZoomedDocument(f, false);
        ScriptedHost host;
        KeyframeVideoSettings settings = Settings(f, "zoom.avi");
        host.keyframeVideo = [&](KeyframeVideoSettings) { return settings; };
        QVERIFY(Make(f, doc));
        // The host's answer captures settings by reference, so the second run sees these changes.
        // The keyframe folder stays the same while the size differs, which makes it another
        // sequence.
        settings.width = 16;
        settings.height = 12;
        settings.output = f.Path("other.avi");
        QVERIFY(Make(f, doc));
        // The list holds exactly one text, so the first run reported nothing. A single arg() fills
        // both places marked %1.
        QCOMPARE(host.ReportTexts(),
                 QStringList{QString::fromUtf8("Le dossier « %1 » contient les images clés d'une "
                                               "autre séquence (voir « %1/keyframes.txt ») : "
                                               "choisissez un autre dossier.")
                                 .arg(f.Path("keys"))});
        QVERIFY(!QFile::exists(f.Path("other.avi")));
    }
};

QTEST_MAIN(KeyframeVideoTest)
#include "keyframe_video_test.moc"
