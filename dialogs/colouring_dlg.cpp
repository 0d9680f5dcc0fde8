/*
 * Lets the user edit a copy of a Colouring and see each change at once through the preview
 * callback. The plain settings go from the controls through Changed and TakeControls into
 * m_colouring; gradient edits change m_colouring.gradient directly, redraw it with ShowStops and
 * then call Changed. Row i of the list stands for stops[i], so the two must stay in step, with at
 * least one stop and the positions in ascending order. m_bShowing is raised while code fills the
 * controls, so that their signals are not taken for user edits.
 */
#include "colouring_dlg.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <algorithm>

#include "dialog_layout.h"
#include "file_dialog.h"
#include "gradient.h"
#include "gradient_file.h"
#include "language.h"
#include "message_box.h"
#include "translation.h"

namespace {

constexpr int kStripWidth = 320;
constexpr int kStripHeight = 24;

// The box rounds what it is given to this number of decimals, so value() may differ slightly from
// the number passed to setValue.
QDoubleSpinBox* NewNumberBox(QWidget* parent, double low, double high, double step, int decimals) {
    auto* box = new QDoubleSpinBox(parent);
    box->setRange(low, high);
    box->setSingleStep(step);
    box->setDecimals(decimals);
    return box;
}

// A stop at 0.5 with colour 0xff8000 reads "0.500   #FF8000". The mask drops anything above the 24
// colour bits, which would make the number longer than six digits.
QString StopLabel(const GradientStop& stop) {
    return QStringLiteral("%1   #%2")
        .arg(stop.position, 0, 'f', 3)
        .arg(stop.colour & 0xFFFFFF, 6, 16, QLatin1Char('0'))
        .toUpper();
}

QPixmap StripOf(const Gradient& gradient) {
    QImage strip(kStripWidth, kStripHeight, QImage::Format_RGB32);
    for (int x = 0; x < kStripWidth; ++x) {
        // Sampled at the middle of each pixel column: x = 0 gives 0.5 / 320 = 0.0016 and x = 319
        // gives 0.9984, so both ends of the strip are treated alike. The format has no alpha
        // channel, and the top byte is set to opaque.
        const QRgb colour = 0xFF000000u | SampleGradient(gradient, (x + 0.5) / kStripWidth);
        for (int y = 0; y < kStripHeight; ++y)
            strip.setPixel(x, y, colour);
    }
    return QPixmap::fromImage(strip);
}

// Built on the first call rather than at program start, so the translations are not asked for
// before a file dialog needs them.
const QStringList& PaletteFilters() {
    static const QStringList filters = {
        Zelvan::tr("Dégradés (*.zgr *.map *.ggr)"),
        Zelvan::tr("Tous les fichiers (*)"),
    };
    return filters;
}

}  // namespace

// m_original is copied before an empty gradient is replaced below, so Cancel gives back the
// colouring exactly as it came in.
CColouringDlg::CColouringDlg(const Colouring& colouring, Preview preview, QWidget* parent)
    : CDialog(parent),
      m_colouring(colouring),
      m_original(colouring),
      m_preview(std::move(preview)) {
    // The stop list must not be empty: AddStop reads the stop at row 0 when nothing is selected,
    // without checking that there is one.
    if (m_colouring.gradient.stops.empty())
        m_colouring.gradient = DefaultGradient();
    setWindowTitle(Zelvan::tr("Coloration"));

    m_pMethod = new QComboBox(this);
    // The entries must stay in the order of the ColourMethod values, because the index is cast to
    // and from the enum. The same holds for the density unit and the interior below.
    m_pMethod->addItems({Zelvan::tr("Palette d'origine"), Zelvan::tr("Continue"),
                         Zelvan::tr("Histogramme"), Zelvan::tr("Estimation de distance")});
    QLabel* method = NewLabel(Zelvan::tr("&Méthode :"), this, m_pMethod);

    auto* gradientBox = new QGroupBox(Zelvan::tr("Dégradé"), this);
    m_pBuiltIn = new QComboBox(gradientBox);
    // Entry 0 stands for a gradient that matches no built-in one, so built-in i sits at entry i +
    // 1.
    m_pBuiltIn->addItem(Zelvan::tr("(personnalisé)"));
    for (const NamedGradient& named : BuiltInGradients())
        m_pBuiltIn->addItem(QString::fromUtf8(Messages::tr(named.name.c_str())));
    QLabel* builtIn = NewLabel(Zelvan::tr("&Prédéfini :"), gradientBox, m_pBuiltIn);
    m_pStrip = new QLabel(gradientBox);
    m_pStrip->setFixedSize(kStripWidth, kStripHeight);
    m_pStops = new QListWidget(gradientBox);
    m_pStops->setMaximumHeight(m_pStops->fontMetrics().height() * 7);
    m_pPosition = NewNumberBox(gradientBox, 0.0, 1.0, 0.01, 3);
    QLabel* position = NewLabel(Zelvan::tr("P&osition :"), gradientBox, m_pPosition);
    auto* add = new QPushButton(Zelvan::tr("&Ajouter"), gradientBox);
    auto* remove = new QPushButton(Zelvan::tr("&Supprimer"), gradientBox);
    auto* colour = new QPushButton(Zelvan::tr("&Couleur..."), gradientBox);
    auto* open = new QPushButton(Zelvan::tr("O&uvrir..."), gradientBox);
    auto* save = new QPushButton(Zelvan::tr("&Enregistrer..."), gradientBox);
    m_pDensity = NewNumberBox(gradientBox, 0.001, 1000.0, 0.1, 3);
    QLabel* density = NewLabel(Zelvan::tr("&Densité :"), gradientBox, m_pDensity);
    m_pUnit = new QComboBox(gradientBox);
    m_pUnit->addItems(
        {Zelvan::tr("cycles par itération"), Zelvan::tr("cycles par logarithme de l'itération")});
    m_pOffset = NewNumberBox(gradientBox, 0.0, 1.0, 0.01, 3);
    m_pOffset->setWrapping(true);
    QLabel* offset = NewLabel(Zelvan::tr("Déca&lage :"), gradientBox, m_pOffset);
    m_pMirror = new QCheckBox(Zelvan::tr("&Miroir (un cycle sur deux à rebours)"), gradientBox);

    auto* lightBox = new QGroupBox(Zelvan::tr("Relief"), this);
    m_pShading = new QCheckBox(Zelvan::tr("&Ombrage par la pente"), lightBox);
    m_pAngle = NewNumberBox(lightBox, 0.0, 360.0, 15.0, 0);
    // Stepping up from 360 goes on at 0, so the light can be turned round without stopping.
    m_pAngle->setWrapping(true);
    QLabel* angle = NewLabel(Zelvan::tr("A&ngle de la lumière :"), lightBox, m_pAngle);
    m_pStrength = NewNumberBox(lightBox, 0.0, 1.0, 0.05, 2);
    QLabel* strength = NewLabel(Zelvan::tr("&Intensité :"), lightBox, m_pStrength);

    m_pInterior = new QComboBox(this);
    m_pInterior->addItems({Zelvan::tr("couleur infinie"), Zelvan::tr("dégradé selon la phase")});
    QLabel* interior = NewLabel(Zelvan::tr("In&térieur :"), this, m_pInterior);
    QPushButton* cancel = AddButton(Zelvan::tr("Annuler"), IDCANCEL);
    QPushButton* ok = AddButton(QStringLiteral("OK"), IDOK);

    auto* gradientLayout = new QVBoxLayout(gradientBox);
    gradientLayout->addLayout(NewRow({builtIn, m_pBuiltIn}));
    gradientLayout->addWidget(m_pStrip);
    gradientLayout->addWidget(m_pStops);
    gradientLayout->addLayout(NewRow({position, m_pPosition, add, remove, colour}));
    gradientLayout->addLayout(NewRow({density, m_pDensity, m_pUnit}));
    gradientLayout->addLayout(NewRow({offset, m_pOffset, m_pMirror}));
    gradientLayout->addLayout(NewRow({open, save}));
    auto* lightLayout = new QVBoxLayout(lightBox);
    lightLayout->addWidget(m_pShading);
    lightLayout->addLayout(NewRow({angle, m_pAngle, strength, m_pStrength}));
    QVBoxLayout* layout = NewDialogLayout(this);
    layout->addLayout(NewRow({method, m_pMethod}));
    layout->addWidget(gradientBox);
    layout->addWidget(lightBox);
    layout->addLayout(NewRow({interior, m_pInterior}));
    layout->addLayout(NewButtonRow(ButtonPlacement::Right, {cancel, ok}));

    // Filled before the signals are connected, so opening the dialog neither calls the preview nor
    // writes rounded control values back into m_colouring.
    ShowColouring();
    for (QComboBox* box : {m_pMethod, m_pUnit, m_pInterior})
        connect(box, &QComboBox::currentIndexChanged, this, &CColouringDlg::Changed);
    for (QDoubleSpinBox* box : {m_pDensity, m_pOffset, m_pAngle, m_pStrength})
        connect(box, &QDoubleSpinBox::valueChanged, this, &CColouringDlg::Changed);
    for (QCheckBox* box : {m_pMirror, m_pShading})
        connect(box, &QCheckBox::toggled, this, &CColouringDlg::Changed);
    // activated comes only from a choice by the user, not from the setCurrentIndex in ShowStops,
    // so ChooseBuiltIn needs no m_bShowing check.
    connect(m_pBuiltIn, &QComboBox::activated, this, &CColouringDlg::ChooseBuiltIn);
    connect(m_pStops, &QListWidget::currentRowChanged, this, [this](int row) {
        // The row is -1 when the list is emptied. The flag keeps MoveStop out while the box is
        // filled: otherwise, merely selecting a stop at 0.12345 would move it to the rounded
        // 0.123.
        if (row >= 0 && !m_bShowing) {
            m_bShowing = true;
            m_pPosition->setValue(m_colouring.gradient.stops[size_t(row)].position);
            m_bShowing = false;
        }
    });
    connect(m_pPosition, &QDoubleSpinBox::valueChanged, this, &CColouringDlg::MoveStop);
    connect(add, &QPushButton::clicked, this, &CColouringDlg::AddStop);
    connect(remove, &QPushButton::clicked, this, &CColouringDlg::RemoveStop);
    connect(colour, &QPushButton::clicked, this, &CColouringDlg::ChooseStopColour);
    connect(m_pStops, &QListWidget::itemDoubleClicked, this, &CColouringDlg::ChooseStopColour);
    connect(open, &QPushButton::clicked, this, [this] {
        const QString path = AskFileName(this, FileDialogMode::Open, PaletteFilters(), QString(),
                                         QString(), Zelvan::tr("Ouvrir un dégradé"));
        if (!path.isEmpty())
            OpenGradientFile(path);
    });
    connect(save, &QPushButton::clicked, this, [this] {
        const QString path =
            AskFileName(this, FileDialogMode::Save, PaletteFilters(), QStringLiteral("zgr"),
                        QString(), Zelvan::tr("Enregistrer le dégradé"));
        if (!path.isEmpty())
            SaveGradientFile(path);
    });
}

void CColouringDlg::ShowColouring() {
    m_bShowing = true;
    const Colouring& c = m_colouring;
    m_pMethod->setCurrentIndex(int(c.method));
    m_pDensity->setValue(c.density);
    m_pUnit->setCurrentIndex(int(c.densityUnit));
    m_pOffset->setValue(c.offset);
    m_pMirror->setChecked(c.mirror);
    m_pShading->setChecked(c.shading);
    m_pAngle->setValue(c.lightAngle);
    m_pStrength->setValue(c.lightStrength);
    m_pInterior->setCurrentIndex(int(c.interior));
    // m_bShowing is a plain bool, not a counter. ShowStops raises and lowers it itself, so it is
    // called after this block; anything filled after such a call would be unguarded.
    m_bShowing = false;
    ShowStops();
}

void CColouringDlg::ShowStops() {
    m_bShowing = true;
    // clear() loses the current row, so it is noted first; with nothing selected, the first row is
    // taken.
    const int row = std::max(0, m_pStops->currentRow());
    m_pStops->clear();
    for (const GradientStop& stop : m_colouring.gradient.stops)
        m_pStops->addItem(StopLabel(stop));
    // The list may have become shorter: after removing the last of five stops, row 4 becomes
    // min(4, 3) = 3.
    m_pStops->setCurrentRow(std::min(row, m_pStops->count() - 1));
    if (m_pStops->currentRow() >= 0)
        m_pPosition->setValue(m_colouring.gradient.stops[size_t(m_pStops->currentRow())].position);
    m_pStrip->setPixmap(StripOf(m_colouring.gradient));
    // The name is found by comparing gradients, not remembered, so any edit falls back to entry 0
    // and an edit that restores a built-in gradient shows its name again. If several are equal,
    // the last one is shown.
    int builtIn = 0;
    const std::vector<NamedGradient>& named = BuiltInGradients();
    for (size_t i = 0; i < named.size(); ++i) {
        if (named[i].gradient == m_colouring.gradient)
            builtIn = int(i) + 1;
    }
    m_pBuiltIn->setCurrentIndex(builtIn);
    m_bShowing = false;
}

// Reads all the plain settings, whichever one changed, as their boxes round and limit them. The
// gradient is left out because the stop methods write it directly.
void CColouringDlg::TakeControls() {
    Colouring& c = m_colouring;
    c.method = ColourMethod(m_pMethod->currentIndex());
    c.density = m_pDensity->value();
    c.densityUnit = DensityUnit(m_pUnit->currentIndex());
    c.offset = m_pOffset->value();
    c.mirror = m_pMirror->isChecked();
    c.shading = m_pShading->isChecked();
    c.lightAngle = m_pAngle->value();
    c.lightStrength = m_pStrength->value();
    c.interior = InteriorColour(m_pInterior->currentIndex());
}

void CColouringDlg::Changed() {
    // If ShowColouring ran with the signals connected, its first setter would otherwise lead to
    // TakeControls, which would overwrite the fields still to be shown with old control values.
    if (m_bShowing)
        return;
    TakeControls();
    if (m_preview)
        m_preview(m_colouring);
}

void CColouringDlg::AddStop() {
    std::vector<GradientStop>& stops = m_colouring.gradient.stops;
    const int row = std::max(0, m_pStops->currentRow());
    // Halfway to the next key colour (or to the end), in the colour the gradient has there.
    const double from = stops[size_t(row)].position;
    // With stops at 0.2 and 0.6, adding after the first gives 0.4; after a last stop at 0.8 it
    // gives 0.9. The new position lies between its neighbours, so the order holds without sorting.
    const double to = size_t(row) + 1 < stops.size() ? stops[size_t(row) + 1].position : 1.0;
    const double at = (from + to) / 2.0;
    // The colour is sampled before insert changes the list, so the new stop takes the colour the
    // gradient already had at that place.
    stops.insert(stops.begin() + row + 1, {at, SampleGradient(m_colouring.gradient, at)});
    m_pStops->setCurrentRow(row + 1);
    ShowStops();
    // When the stop was added after the last one, its row did not exist until ShowStops refilled
    // the list, so the selection above could not reach it.
    m_pStops->setCurrentRow(row + 1);
    Changed();
}

void CColouringDlg::RemoveStop() {
    std::vector<GradientStop>& stops = m_colouring.gradient.stops;
    const int row = m_pStops->currentRow();
    // The last stop cannot be removed, which keeps the list from becoming empty.
    if (stops.size() <= 1 || row < 0)
        return;
    // The list widget still has its old rows here; ShowStops reads the current row from it and
    // then selects the stop that moved up into that place, or the new last one.
    stops.erase(stops.begin() + row);
    ShowStops();
    Changed();
}

void CColouringDlg::ChooseStopColour() {
    const int row = m_pStops->currentRow();
    if (row < 0)
        return;
    GradientStop& stop = m_colouring.gradient.stops[size_t(row)];
    QColorDialog dialog(QColor::fromRgb(stop.colour | 0xFF000000u), this);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Stops keep the colour without alpha: opaque red, 0xFFFF0000 from rgb(), is stored as
    // 0xFF0000.
    stop.colour = dialog.selectedColor().rgb() & 0xFFFFFFu;
    ShowStops();
    Changed();
}

void CColouringDlg::MoveStop(double position) {
    const int row = m_pStops->currentRow();
    // ShowStops and the selection handler also set the position box; only a change made by the
    // user may move a stop.
    if (m_bShowing || row < 0)
        return;
    std::vector<GradientStop>& stops = m_colouring.gradient.stops;
    GradientStop moved = stops[size_t(row)];
    moved.position = position;
    // The stop is taken out first, so the rest is still sorted for the binary search. Moving 0.3
    // to 0.7 in 0, 0.3, 0.6, 1 leaves 0, 0.6, 1; the search gives index 2 and the result is 0,
    // 0.6, 0.7, 1. At an equal position, the moved stop goes after the others.
    stops.erase(stops.begin() + row);
    const auto at =
        std::upper_bound(stops.begin(), stops.end(), position,
                         [](double p, const GradientStop& stop) { return p < stop.position; });
    // Worked out before the insertion, which makes the iterator invalid.
    const int newRow = int(at - stops.begin());
    stops.insert(at, moved);
    // ShowStops keeps the current row and loads its position into the box, so the moved stop must
    // be selected first for the box to stay on it.
    m_pStops->setCurrentRow(newRow);
    ShowStops();
    m_pStops->setCurrentRow(newRow);
    Changed();
}

void CColouringDlg::ChooseBuiltIn(int index) {
    // Entry 0 has no gradient behind it, so choosing it changes nothing; entry 3 takes
    // BuiltInGradients()[2].
    if (index < 1)
        return;
    m_colouring.gradient = BuiltInGradients()[size_t(index - 1)].gradient;
    ShowStops();
    Changed();
}

void CColouringDlg::OpenGradientFile(const QString& path) {
    // Read into a local, so that a file that fails to load leaves the edited gradient as it was.
    Gradient gradient;
    const FileResult result = ReadGradientFile(path.toStdString(), gradient);
    if (!result.ok()) {
        AfxMessageBox(QString::fromStdString(result.message), QMessageBox::Warning);
        return;
    }
    m_colouring.gradient = gradient;
    ShowStops();
    Changed();
}

// Writes only the gradient as it stands in the dialog, without the density, offset or light
// settings. The file stays even if the dialog is cancelled afterwards.
void CColouringDlg::SaveGradientFile(const QString& path) {
    const FileResult result = WriteGradientFile(path.toStdString(), m_colouring.gradient);
    if (!result.ok())
        AfxMessageBox(QString::fromStdString(result.message), QMessageBox::Warning);
}

void CColouringDlg::OnCancel() {
    // The preview may have changed what the caller shows, so the original is sent once more. If
    // the edits were already undone by hand, the last preview equalled the original and nothing is
    // sent.
    if (m_preview && !(m_colouring == m_original))
        m_preview(m_original);
    CDialog::OnCancel();
}
