#pragma once

#include "fractal_params.h"

// What the views need from the application they live in.
class ViewHost {
  public:
    virtual ~ViewHost() = default;
    virtual bool DrawSequence() const = 0;
    virtual bool QuickJuliaVisible() const = 0;
    virtual void RenderQuickJulia(const FractalParams& params) = 0;
};

void SetViewHost(ViewHost* host);
ViewHost* GetViewHost();
