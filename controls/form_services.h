// Zelvo: what a page may ask of the main window.
#pragma once

// The pages never know each other; whatever crosses pages (the workflow
// steps, the caption, the shared flags) goes through the main window.
class FormServices {
  public:
    virtual ~FormServices() = default;
    // Workflow steps 1..10 of pages 3 and 4.
    virtual void EnableStep(int step) = 0;
    virtual void EnableStep7b() = 0;
    virtual void EnableStepFinal() = 0;
    virtual void ShowStep4() = 0;
    virtual void SetFormCaption() = 0;
    // True while the window refills its controls itself (new table, open).
    virtual bool Loading() const = 0;
    // Marks the table as differing from what was saved.
    virtual void SetTableChanged() = 0;
    virtual bool HelpMode() const = 0;
};
