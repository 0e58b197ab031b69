#include "app/start_window_actions.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "account/registration.h"
#include "app/session.h"
#include "account/agreement_window.h"
#include "ui/link_label.h"
#include "ui/links.h"
#include "account/login_window.h"

namespace app {

void connectStartWindowActions(account::LoginWindow* window) {
    QObject::connect(window->agreementLink, &ui::LinkLabel::clicked, window, [window] {
        account::AgreementWindow agreement(window);
        QPointer<account::LoginWindow> guard(window);
        QObject::connect(agreement.acceptButton, &QPushButton::clicked, &agreement, [&agreement, guard] {
            if (guard) guard->agreementBox->setChecked(true);
            agreement.accept();
        });
        agreement.exec();
    });
    auto openRegistration = [window] {
        QPointer<account::LoginWindow> login(window);
        account::openRegistration(window, platformAccess(),
                                  [login](const QString& user, const QString& password) {
                                      if (!login) return;
                                      login->userNameEdit->setText(user);
                                      login->passwordEdit->setText(password);
                                  });
    };
    QObject::connect(window->registerButton, &QPushButton::clicked, window, openRegistration);
    QObject::connect(window->registerLink, &ui::LinkLabel::clicked, window, openRegistration);
    QObject::connect(window->webVersionLink, &ui::LinkLabel::clicked, window, [] {
        ui::openWebLink(platformAccess().webUrl(QStringLiteral("/index.html")));
    });
}

}  // namespace app
