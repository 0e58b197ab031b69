#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace account {

// The security questions the platform offers, in their fixed order.
const QStringList& securityQuestions();

// What the registration form holds when it is sent.
struct RegistrationForm {
    QString userName, password, confirmation, question, answer, qq, realName, alipayAccount, referrer;
};

// Every ASCII and full-width space removed from the typed fields (the question is a list item and stays).
RegistrationForm withoutSpaces(RegistrationForm form);

// The message of the first check the form fails, in the fixed order; nothing when it may be sent.
// Lengths count GBK bytes. Last, the boxes sent unencoded follow the rule for typed text: the password
// and its confirmation as passwords, the Alipay account and the referrer as values.
std::optional<QString> checkRegistration(const RegistrationForm& form);

// True when `qq` is one or more ASCII digits: a QQ number goes into its requests unescaped.
bool isQqNumber(const QString& qq);
// The "/ZC/" request for the new account: name, question and answer percent-encoded, the rest as typed;
// nothing when the user name, the QQ or an unencoded box would not reach the platform as typed (whatever
// checked them before).
std::optional<QString> registrationUrl(const QString& serviceAddress, const RegistrationForm& form,
                                       const QString& diskId);

// Only this exact answer means the account was created.
bool registrationSucceeded(const QString& answer);

}  // namespace account
