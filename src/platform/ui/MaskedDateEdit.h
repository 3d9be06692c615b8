#pragma once

#include <QLineEdit>

namespace ui {

// A date typed as dd/mm/yyyy into a fixed mask. Unfilled positions show the prompt
// character "_", so an empty box reads "__/__/____".
class MaskedDateEdit : public QLineEdit {
    Q_OBJECT
    // Whether maskedText() keeps the prompt characters of unfilled positions.
    Q_PROPERTY(bool promptInclude READ promptInclude WRITE setPromptInclude)

public:
    static constexpr char16_t promptChar = u'_';

    explicit MaskedDateEdit(QWidget* parent = nullptr);

    bool promptInclude() const { return promptInclude_; }
    void setPromptInclude(bool include) { promptInclude_ = include; }

    // The box's text as the program reads it. With the prompt included: every position,
    // "10/05/2_08" or "__/__/____" when empty. Without it: the typed characters and the
    // separators, "" when nothing is typed.
    QString maskedText() const;

private:
    bool promptInclude_ = true;
};

}  // namespace ui
