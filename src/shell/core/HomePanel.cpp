/*
 * Shows the stored server address for editing and, on submit, saves it and runs the callback given
 * at construction. Without a preference store the field starts empty and nothing is saved, but the
 * callback still runs.
 */
#include "HomePanel.h"

#include "shell/persistence/PreferenceStore.h"

HomePanel::HomePanel(ui::Node *parent, PreferenceStore *preferences, std::function<void()> onSubmitted)
    : ui::Node(QStringLiteral("HomePanel"), parent, false),
      preferences_(preferences),
      onSubmitted_(std::move(onSubmitted)),
      inptSocketURL_(new ui::InputField(QStringLiteral("inptSocketURL"), this)),
      btnSubmit_(new ui::Button(QStringLiteral("btnSubmit"), this))
{
    inptSocketURL_->setPlaceholder(QStringLiteral("http://127.0.0.1:3000"));
    btnSubmit_->setCaption(QStringLiteral("Connect"));
    btnSubmit_->onClick.AddListener([this] { SubmitButtonTap(); });
}

void HomePanel::OnShown()
{
    inptSocketURL_->setText(preferences_ ? preferences_->getString(PreferenceKeys::CUSTOM_URL) : QString());
}

void HomePanel::SubmitButtonTap()
{
    // Saved before the callback, which may reconnect using the stored address.
    if (preferences_)
        preferences_->setString(PreferenceKeys::CUSTOM_URL, inptSocketURL_->text().trimmed());
    if (onSubmitted_)
        onSubmitted_();
}
