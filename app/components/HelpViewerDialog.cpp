// SPDX-License-Identifier: GPL-3.0-or-later
#include "HelpViewerDialog.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

// The buttons and the browser are children of the dialog, so Qt deletes them with it. The layouts
// built below take the widgets in without changing that ownership.
HelpViewerDialog::HelpViewerDialog(QWidget* parent)
    : QDialog(parent), browser_(new QTextBrowser(this)),
      contents_(new QPushButton(QStringLiteral("Contents"), this)),
      back_(new QPushButton(QStringLiteral("Back"), this)),
      forward_(new QPushButton(QStringLiteral("Forward"), this))
{
    setObjectName(QStringLiteral("HelpViewer"));
    setWindowTitle(QStringLiteral("Tavrel Help"));
    browser_->setObjectName(QStringLiteral("HelpBrowser"));
    // Links to non-local addresses go to the system's browser instead of replacing the help page
    // in the pane.
    browser_->setOpenExternalLinks(true);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contents_);
    buttons->addWidget(back_);
    buttons->addWidget(forward_);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(browser_);
    // Both history buttons start disabled. The browser's backwardAvailable and forwardAvailable
    // signals, connected below, then switch them on and off, so their state follows the browser's
    // own history with no bookkeeping here.
    back_->setEnabled(false);
    forward_->setEnabled(false);
    connect(contents_, &QPushButton::clicked, this, &HelpViewerDialog::ContentsClick);
    connect(back_, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward_, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QPushButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QPushButton::setEnabled);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    resize(820, 640);
}

// Leaves index_ and the shown page unchanged and returns false when the path is not a readable
// regular file; a directory fails isFile.
bool HelpViewerDialog::OpenContents(const QString& indexPath)
{
    const QFileInfo info(indexPath);
    if (!info.isFile() || !info.isReadable())
        return false;
    index_ = info.absoluteFilePath();
    // The index's folder becomes the browser's only search path, where it looks for pages and
    // images named relatively.
    browser_->setSearchPaths({info.absolutePath()});
    browser_->setSource(QUrl::fromLocalFile(index_));
    return true;
}

// Does nothing until OpenContents has succeeded once, because index_ stays empty until then.
void HelpViewerDialog::ContentsClick()
{
    if (!index_.isEmpty())
        browser_->setSource(QUrl::fromLocalFile(index_));
}
