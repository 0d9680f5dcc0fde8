#pragma once

#include <functional>

#include "colouring.h"
#include "dialog.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QListWidget;

// The colouring of a view: the method, the gradient (built-in ones, key colours and their
// positions, palette files), its density, offset and repetition, the slope shading and the
// interior. Every change is shown at once through `preview`; Cancel shows the colouring the
// dialog opened with again. After OK the caller reads m_colouring.
class CColouringDlg : public CDialog {
    Q_OBJECT
  public:
    using Preview = std::function<void(const Colouring&)>;

    CColouringDlg(const Colouring& colouring, Preview preview, QWidget* parent = nullptr);

    Colouring m_colouring;

    // The controls, for the tests.
    QComboBox* MethodBox() const { return m_pMethod; }
    QComboBox* BuiltInBox() const { return m_pBuiltIn; }
    QListWidget* StopList() const { return m_pStops; }
    QDoubleSpinBox* DensityBox() const { return m_pDensity; }
    QCheckBox* ShadingBox() const { return m_pShading; }

    // Opens a palette file (our own gradients, .map or .ggr) into the gradient; a file that
    // cannot be read is reported and changes nothing.
    void OpenGradientFile(const QString& path);
    // Saves the gradient in our own format; a failure is reported.
    void SaveGradientFile(const QString& path);

  protected:
    void OnCancel() override;

  private:
    void ShowColouring();
    void TakeControls();
    void Changed();
    void ShowStops();
    void AddStop();
    void RemoveStop();
    void ChooseStopColour();
    void MoveStop(double position);
    void ChooseBuiltIn(int index);

    const Colouring m_original;
    const Preview m_preview;
    bool m_bShowing = false;
    QComboBox* m_pMethod;
    QComboBox* m_pBuiltIn;
    QLabel* m_pStrip;
    QListWidget* m_pStops;
    QDoubleSpinBox* m_pPosition;
    QDoubleSpinBox* m_pDensity;
    QComboBox* m_pUnit;
    QDoubleSpinBox* m_pOffset;
    QCheckBox* m_pMirror;
    QCheckBox* m_pShading;
    QDoubleSpinBox* m_pAngle;
    QDoubleSpinBox* m_pStrength;
    QComboBox* m_pInterior;
};
