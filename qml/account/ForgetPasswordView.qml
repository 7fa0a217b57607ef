import QtQuick
import Holdem
import Holdem.Ui

// The forgotten-password screen: one e-mail address.
NodeItem {
    id: root

    required property ForgetPasswordPanel panel
    node: panel

    implicitWidth: card.width
    implicitHeight: card.height

    ScreenCard {
        id: card
        height: content.implicitHeight + 80

        Column {
            id: content
            x: 40
            y: 40
            width: parent.width - 80
            spacing: 8

            ScreenTitle { text: qsTr("Forgot your password?") }
            ScreenNote {
                width: parent.width
                text: qsTr("Enter the e-mail address of your account and we will send you instructions to reset your password.")
            }

            AccountField {
                width: parent.width
                label: qsTr("E-MAIL")
                input: root.panel.ValidEmail
                hints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
            }

            InlineError {
                model: root.panel.ErrorText
                width: parent.width
            }

            GoldButton {
                model: root.panel.btnSubmit
                width: parent.width
            }

            LinkButton {
                model: root.panel.btnBack
                anchors.horizontalCenter: parent.horizontalCenter
            }
        }
    }
}
