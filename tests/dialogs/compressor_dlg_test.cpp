// The compressor choice: what each encoder takes, its layout and keyboard.
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>

#include "compressor_dlg.h"
#include "dialog_driver.h"

using enum CCompressorDlg::Control;

// Which encoders there are depends on the machine, so the tests take their expectations from
// AvailableVideoCompressors and name none but the uncompressed choice.
class CompressorDlgTest : public QObject {
    Q_OBJECT
  private slots:
    void offersWhatEachEncoderTakes() {
        CCompressorDlg d(nullptr);
        QCOMPARE(d.windowTitle(), QString::fromUtf8("Compression vidéo"));
        auto* list = Item<QComboBox>(d, IDC_COMPRESSOR);
        auto* quality = Item<QSpinBox>(d, IDC_QUALITY);
        auto* keyFrames = Item<QSpinBox>(d, IDC_KEY_FRAME_INTERVAL);
        const std::vector<VideoCompressorInfo> compressors = AvailableVideoCompressors();
        QCOMPARE(list->count(), int(compressors.size()));
        // The uncompressed choice comes first and is preselected, whatever else is available.
        QCOMPARE(list->currentIndex(), 0);
        QCOMPARE(d.Settings().name, std::string(kUncompressedName));
        // The list keeps the order of compressors, so the same index serves both. Selecting an
        // entry must enable just the fields its encoder takes.
        for (size_t i = 0; i < compressors.size(); ++i) {
            list->setCurrentIndex(int(i));
            QCOMPARE(list->currentText(), QString::fromStdString(compressors[i].label));
            QCOMPARE(quality->isEnabled(), compressors[i].hasQuality);
            QCOMPARE(keyFrames->isEnabled(), compressors[i].hasKeyFrameInterval);
            QCOMPARE(d.Settings().name, compressors[i].name);
        }
        // setValue works on a disabled spin box too, so this holds whatever the last encoder in
        // the list takes.
        quality->setValue(40);
        keyFrames->setValue(5);
        QCOMPARE(d.Settings().quality, 40);
        QCOMPARE(d.Settings().keyFrameInterval, 5);
    }

    // One line per setting, its label first, the buttons below.
    void placesEachSettingOnItsLine_data() { AddFontRows(); }
    void placesEachSettingOnItsLine() {
        QFETCH(int, pointSize);
        FontScope font(pointSize);
        CCompressorDlg d(nullptr);
        QVERIFY(Open(d));
        CheckTextsWhole(d);
        const QList<QLabel*> labels = d.findChildren<QLabel*>();
        QStringList texts;
        for (const QLabel* label : labels)
            texts << label->text();
        // Four labels for three fields: the key-frame interval has one before it and the unit
        // "images" after it.
        QCOMPARE(texts, (QStringList{"&Compresseur :", QString::fromUtf8("&Qualité (1 à 100) :"),
                                     QString::fromUtf8("Image clé &toutes les"), "images"}));
        auto item = [&](int id) { return d.GetDlgItem(id); };
        const int fields[] = {IDC_COMPRESSOR, IDC_QUALITY, IDC_KEY_FRAME_INTERVAL};
        // Pairs the first three labels with their fields; labels[3] is left for the checks after
        // the loop. From the second field on, each must also lie below the one before it.
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(labels[i]->buddy(), item(fields[i]));
            QVERIFY(LeftOf(labels[i], item(fields[i])) && SameRow(labels[i], item(fields[i])));
            if (i > 0)
                QVERIFY(Above(item(fields[i - 1]), item(fields[i])));
        }
        QVERIFY(LeftOf(item(IDC_KEY_FRAME_INTERVAL), labels[3]));
        QVERIFY(SameRow(item(IDC_KEY_FRAME_INTERVAL), labels[3]));
        QVERIFY(Above(item(IDC_KEY_FRAME_INTERVAL), item(IDCANCEL)));
        QVERIFY(LeftOf(item(IDCANCEL), item(IDOK)) && SameRow(item(IDCANCEL), item(IDOK)));
        QVERIFY(Item<QPushButton>(d, IDOK)->isDefault());
    }

    // With an encoder that takes both settings, Tab and the mnemonics reach every field.
    void theKeyboardReachesEverySetting() {
        CCompressorDlg d(nullptr);
        const std::vector<VideoCompressorInfo> compressors = AvailableVideoCompressors();
        // -1 means that no encoder takes both settings. If several do, the last one is used.
        int both = -1;
        for (size_t i = 0; i < compressors.size(); ++i) {
            if (compressors[i].hasQuality && compressors[i].hasKeyFrameInterval)
                both = int(i);
        }
        if (both < 0)
            QSKIP("no encoder here takes a quality and a key-frame interval");
        // Chosen before the dialog opens, so that both spin boxes are enabled: Tab and the
        // mnemonics pass over disabled fields.
        Item<QComboBox>(d, IDC_COMPRESSOR)->setCurrentIndex(both);
        QVERIFY(Open(d));
        QCOMPARE(FocusedId(), int(IDC_COMPRESSOR));
        // Starts after the compressor list, which has the focus, and comes back to it as the fifth
        // stop.
        QCOMPARE(TabOrder(5),
                 (QList<int>{IDC_QUALITY, IDC_KEY_FRAME_INTERVAL, IDCANCEL, IDOK, IDC_COMPRESSOR}));
        Key(Qt::Key_T, Qt::AltModifier);
        QCOMPARE(FocusedId(), int(IDC_KEY_FRAME_INTERVAL));
        Key(Qt::Key_Q, Qt::AltModifier);
        QCOMPARE(FocusedId(), int(IDC_QUALITY));
        Key(Qt::Key_C, Qt::AltModifier);
        QCOMPARE(FocusedId(), int(IDC_COMPRESSOR));
    }
};

QTEST_MAIN(CompressorDlgTest)
#include "compressor_dlg_test.moc"
