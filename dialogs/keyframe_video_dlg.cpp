/*
 * Collects the settings of a keyframe video and checks them before the dialog may close. The
 * constructor builds the form, and DoDataExchange carries the members to the controls and back:
 * four bounded integers, a list index and two paths. OnWriteCommands is a second way to accept the
 * dialog; it goes through the same exchange and is told apart by m_nAction, so a caller has to
 * look at that member as well as at the dialog's result.
 */
#include "keyframe_video_dlg.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "data_exchange.h"
#include "dialog_layout.h"
#include "message_box.h"
#include "poster_limits.h"
#include "translation.h"

namespace {

// The text of edit, which may not be empty.
void DDX_Path(CDataExchange& dx, QLineEdit* edit, QString& value, const QString& missing) {
    dx.PrepareCtrl(edit);
    if (!dx.m_bSaveAndValidate) {
        edit->setText(value);
        return;
    }
    // Trimmed first, so a field of blanks counts as empty and the stored path has no blanks around
    // it. Whether the path exists or can be written is not looked at.
    const QString typed = edit->text().trimmed();
    if (typed.isEmpty()) {
        AfxMessageBox(missing);
        // Relies on Fail not returning; otherwise the empty text would be stored below.
        dx.Fail();
    }
    value = typed;
}

}  // namespace

CKeyframeVideoDlg::CKeyframeVideoDlg(QWidget* parent) : CDialog(parent) {
    setWindowTitle(Zelvan::tr("Vidéo par images clés"));
    m_pWidth = NewDigitsEdit(this, IDC_WIDTH);
    QLabel* by = NewLabel(QString::fromUtf8("×"), this);
    m_pHeight = NewDigitsEdit(this, IDC_HEIGHT);
    // Made after the field because it takes the field as an argument; the other labels of the form
    // follow the same order.
    QLabel* sizeLabel = NewLabel(Zelvan::tr("&Taille :"), this, m_pWidth);
    m_pDuration = NewDigitsEdit(this, IDC_DURATION);
    QLabel* durationLabel = NewLabel(Zelvan::tr("&Durée (secondes) :"), this, m_pDuration);
    m_pFramesPerSecond = NewDigitsEdit(this, IDC_FRAMES_PER_SECOND);
    QLabel* framesLabel = NewLabel(Zelvan::tr("&Images par seconde :"), this, m_pFramesPerSecond);
    m_pColouring = new QComboBox(this);
    SetDlgCtrlID(m_pColouring, IDC_COLOURING);
    // The order is the meaning of m_nColouring, since DoDataExchange stores the index itself:
    // "Histogramme", the fourth entry, is 3. A new entry goes at the end unless the code that
    // reads the number changes too. Mark keeps the plain literal and tr translates it when the
    // item is added.
    for (const char* name : {Zelvan::Mark("Celle de la vue"), Zelvan::Mark("Palette d'origine"),
                             Zelvan::Mark("Dégradé continu"), Zelvan::Mark("Histogramme"),
                             Zelvan::Mark("Estimation de distance")})
        m_pColouring->addItem(Zelvan::tr(name));
    QLabel* colouringLabel = NewLabel(Zelvan::tr("Colo&ration :"), this, m_pColouring);
    m_pOutput = NewEdit(this, IDC_OUTPUT);
    QLabel* outputLabel = NewLabel(Zelvan::tr("&Sortie :"), this, m_pOutput);
    QLabel* outputHint =
        NewWrappedLabel(Zelvan::tr("Une vidéo .mp4, .mkv ou .avi ; tout autre nom est un dossier "
                                   "d'images PNG numérotées."),
                        this);
    m_pKeyframeDir = NewEdit(this, IDC_KEYFRAME_DIR);
    QLabel* dirLabel = NewLabel(Zelvan::tr("D&ossier des images clés :"), this, m_pKeyframeDir);
    QLabel* dirHint = NewWrappedLabel(
        Zelvan::tr("Les images clés déjà complètes du dossier ne sont pas recalculées."), this);
    QPushButton* cancel = AddButton(Zelvan::tr("Annuler"), IDCANCEL);
    QPushButton* commands = AddButton(Zelvan::tr("Écrire les co&mmandes..."), IDC_WRITE_COMMANDS);
    QPushButton* compute = AddButton(Zelvan::tr("Calculer"), IDOK);

    auto* form = new QFormLayout;
    form->addRow(sizeLabel, NewRow({m_pWidth, by, m_pHeight}));
    form->addRow(durationLabel, NewRow({m_pDuration}));
    form->addRow(framesLabel, NewRow({m_pFramesPerSecond}));
    form->addRow(colouringLabel, m_pColouring);
    form->addRow(outputLabel, m_pOutput);
    // No label, so the hint lines up under the field it explains.
    form->addRow(nullptr, outputHint);
    form->addRow(dirLabel, m_pKeyframeDir);
    form->addRow(nullptr, dirHint);
    QVBoxLayout* layout = NewDialogLayout(this);
    layout->addLayout(form);
    layout->addLayout(NewButtonRow(ButtonPlacement::Right, {cancel, commands, compute}));
    // Room for about 48 average characters, as paths are long; the form's column widens with it.
    m_pOutput->setMinimumWidth(m_pOutput->fontMetrics().averageCharWidth() * 48);

    connect(commands, &QPushButton::clicked, this, &CKeyframeVideoDlg::OnWriteCommands);
}

void CKeyframeVideoDlg::DoDataExchange(CDataExchange& dx) {
    // Each range check reads the member that the transfer just before it has filled, so the pairs
    // must stay together and in this order.
    DDX_Text(dx, m_pWidth, m_nWidth);
    DDV_MinMaxInt(dx, m_nWidth, 1, kMaxPosterSide);
    DDX_Text(dx, m_pHeight, m_nHeight);
    DDV_MinMaxInt(dx, m_nHeight, 1, kMaxPosterSide);
    DDX_Text(dx, m_pDuration, m_nDuration);
    DDV_MinMaxInt(dx, m_nDuration, 1, kMaxDuration);
    DDX_Text(dx, m_pFramesPerSecond, m_nFramesPerSecond);
    DDV_MinMaxInt(dx, m_nFramesPerSecond, 1, kMaxFramesPerSecond);
    // No range check here: the list can't be typed into, so the index can only be that of an
    // entry, or -1 if none is selected.
    if (dx.m_bSaveAndValidate)
        m_nColouring = m_pColouring->currentIndex();
    else
        m_pColouring->setCurrentIndex(m_nColouring);
    // The paths come after the numbers, so a bad number is reported before a missing path.
    DDX_Path(dx, m_pOutput, m_strOutput,
             Zelvan::tr("Indiquez le fichier de la vidéo ou le dossier de ses images."));
    DDX_Path(dx, m_pKeyframeDir, m_strKeyframeDir,
             Zelvan::tr("Indiquez le dossier des images clés."));
}

void CKeyframeVideoDlg::OnWriteCommands() {
    // Set ahead of the exchange and put back to 0 if it fails. The dialog then stays open, and a
    // later "Calculer" must not find the 1 left by this attempt. On success it closes with
    // Accepted, like an ordinary OK.
    m_nAction = 1;
    if (UpdateData(true))
        EndDialog(Accepted);
    else
        m_nAction = 0;
}
