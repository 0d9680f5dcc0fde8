#pragma once

class QWidget;

// The about, theory and help boxes: texts and an OK button, shown modally.
void ShowAboutBox(QWidget* owner);
void ShowTheoryBox(QWidget* owner);
void ShowHelpGuide(QWidget* owner);
