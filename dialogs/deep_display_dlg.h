#pragma once

#include <QString>

#include "dialog.h"

class QLineEdit;

// The display dialog of a deep view: its centre and its real width as decimal numbers of
// any length, each coordinate of the centre within [-2, 2] and the width within [1e-30000, 4], and
// the image size, 1 .. 2000 on each side; the imaginary extent follows from the image's
// shape, pixels being square. After OK the caller reads the members, the numbers as
// written in the C locale.
class CDeepDisplayDlg : public CDialog {
    Q_OBJECT
  public:
    enum Control : int {
        IDC_WIDTH = 1003,
        IDC_HEIGHT = 1004,
        IDC_CENTRE_RE = 1014,
        IDC_CENTRE_IM = 1015,
        IDC_EXTENT = 1016,
    };

    CDeepDisplayDlg(const QString& re, const QString& im, const QString& extent, int width,
                    int height, QWidget* parent = nullptr);

    QString m_strRe;
    QString m_strIm;
    QString m_strExtent;
    int m_nWidth;
    int m_nHeight;

  protected:
    void DoDataExchange(CDataExchange& dx) override;

  private:
    QLineEdit* m_pRe;
    QLineEdit* m_pIm;
    QLineEdit* m_pExtent;
    QLineEdit* m_pWidth;
    QLineEdit* m_pHeight;
};
