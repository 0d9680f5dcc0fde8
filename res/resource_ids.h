#pragma once

// Command, resource and string numbers of the program's catalogue, beside the framework's
// standard ones.

#include "framework_ids.h"

// Frame and document resources.
inline constexpr int IDR_MAINFRAME = 128;
inline constexpr int IDR_FRACTALTYPE = 129;

// Status-bar panes (also command numbers, asked for their texts).
inline constexpr int ID_INDICATOR_POINT = 200;
inline constexpr int ID_INDICATOR_ZOOM = 201;
inline constexpr int ID_INDICATOR_EQUATION = 202;

inline constexpr int IDS_ANIMATION_ERROR = 300;
// Filters of the file dialogs.
inline constexpr int IDS_FILTER_BITMAP = 301;
inline constexpr int IDS_FILTER_PNG = 302;
inline constexpr int IDS_FILTER_TIFF = 303;
inline constexpr int IDS_FILTER_JPEG = 304;
inline constexpr int IDS_FILTER_VIDEO = 305;
inline constexpr int IDS_FILTER_EXR = 306;

// Commands.
inline constexpr int ID_VIEW_QUICK_JULIA = 32779;
inline constexpr int ID_FRACTAL_COMPUTE = 32780;
inline constexpr int ID_FRACTAL_STOP = 32781;
inline constexpr int ID_QUALITY_LOW = 32782;
inline constexpr int ID_QUALITY_MEDIUM = 32783;
inline constexpr int ID_QUALITY_HIGH = 32784;
inline constexpr int ID_VIEW_PREVIOUS = 32787;
inline constexpr int ID_VIEW_NEXT = 32788;
inline constexpr int ID_VIEW_DRAW_SEQUENCE = 32790;
inline constexpr int ID_HELP_GUIDE = 32792;
inline constexpr int ID_HELP_THEORY = 32793;
inline constexpr int ID_EQUATION_DEGREE1 = 32794;
inline constexpr int ID_EQUATION_DEGREE8 = 32801;
inline constexpr int ID_VIEW_AXES = 32803;
inline constexpr int ID_VIEW_GOTO = 32805;
inline constexpr int ID_FRACTAL_PROPERTIES = 32806;
inline constexpr int ID_FRACTAL_GRAYSCALE = 32807;
inline constexpr int ID_FRACTAL_INVERT = 32808;
inline constexpr int ID_INFINITE_COLOR_AUTO = 32811;
inline constexpr int ID_INFINITE_COLOR_MANUAL = 32812;
inline constexpr int ID_TOOLBAR_EQUATION = 32814;
inline constexpr int ID_TOOLBAR_QUALITY = 32815;
inline constexpr int ID_FRACTAL_DISPLAY = 32821;
inline constexpr int ID_EQUATION_CUSTOM = 32822;
inline constexpr int ID_FILE_NEW_WITH_PARAMS = 32823;
inline constexpr int ID_FRACTAL_CREATE_ANIMATION = 32824;
inline constexpr int ID_FILE_EXPORT = 32826;
// Beyond the original catalogue: zoom by the keyboard.
inline constexpr int ID_VIEW_ZOOM_IN = 32830;
inline constexpr int ID_VIEW_ZOOM_OUT = 32831;
// The iteration limit of a deep view, past the three qualities'.
inline constexpr int ID_QUALITY_LIMIT = 32832;
// Colourings beyond the palette of counts: the method, shading, interior, their dialog and
// colour cycling.
inline constexpr int ID_COLOURING_PALETTE = 32840;
inline constexpr int ID_COLOURING_CONTINUOUS = 32841;
inline constexpr int ID_COLOURING_HISTOGRAM = 32842;
inline constexpr int ID_COLOURING_DISTANCE = 32843;
inline constexpr int ID_COLOURING_SHADING = 32844;
inline constexpr int ID_COLOURING_INTERIOR_PHASE = 32845;
inline constexpr int ID_COLOURING_SETTINGS = 32846;
inline constexpr int ID_COLOURING_CYCLE = 32847;
// A zoom video made of keyframes.
inline constexpr int ID_FRACTAL_KEYFRAME_VIDEO = 32850;
// Navigation to the nearest minibrot.
inline constexpr int ID_FRACTAL_LOCATE_MINIBROT = 32851;
inline constexpr int ID_RENDER_PROGRESS = 33000;
inline constexpr int ID_ANIMATION_PROGRESS = 33001;
// The language of the interface, French or English, taken at the next start.
inline constexpr int ID_VIEW_LANGUAGE_FRENCH = 32860;
inline constexpr int ID_VIEW_LANGUAGE_ENGLISH = 32861;
