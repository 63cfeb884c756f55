#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QToolButton;
namespace vantrel {
class UrlLabel;
}

// The About box: program name and date, author, the two links and the thanks.
// The opener sets the program name and release date before showing it modally.
class TfrmAbout : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmAbout(QWidget* owner = nullptr);

    void spCloseClick();

    QFrame* Bevel1;
    QLabel* imgIcon;
    QFrame* pnlAbout;
    QLabel* lblProgramName;
    QLabel* lblReleaseDate;
    QLabel* lblAuthor;
    QLabel* lblPressF1;
    QFrame* bvlHorzLine;
    QLabel* lblWebPage;
    vantrel::UrlLabel* URLLabel1;
    QLabel* lblEmail;
    vantrel::UrlLabel* URLLabel2;
    QFrame* bvlHorzLine2;
    QLabel* lblThanks;
    QLabel* lblName1;
    QLabel* lblName2;
    QToolButton* spClose;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    // Esc closes the box; so does C, the accelerator of "&Close", since nothing here takes text.
    void FormKeyPress(QKeyEvent* event);
    QLabel* addLabel(QWidget* parent, const char* name, const QString& text, int x, int y);
};
