#pragma once

#include <QString>
#include <cstdint>

#include "dialog.h"
#include "fractal_params.h"

// The summary of a deep view: image size, centre and width with the digits its depth
// needs, iteration limit, and the recurrence of its record, with a Julia set's constant
// whole (constant; the record's when empty). Read only; the digits of the centre can be
// selected and copied.
class CDeepPropertiesDlg : public CDialog {
    Q_OBJECT
  public:
    enum Control : int {
        IDC_SIZE = 1006,
        IDC_RECURRENCE = 1009,
        IDC_CENTRE_RE = 1014,
        IDC_CENTRE_IM = 1015,
        IDC_EXTENT = 1016,
        IDC_LIMIT = 1017,
    };

    CDeepPropertiesDlg(const FractalParams& params, const QString& re, const QString& im,
                       const QString& extent, uint32_t limit, const QString& constant = QString(),
                       QWidget* parent = nullptr);
};
