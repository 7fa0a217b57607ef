import QtQuick
import Holdem
import Holdem.Ui

// The login screen: user name, password, remember-me, and the ways to the
// registration and recovery screens.
NodeItem {
    id: root

    required property LoginPanel panel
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

            ScreenTitle { text: qsTr("Welcome back") }
            ScreenNote {
                width: parent.width
                text: qsTr("Log in to take your seat at the table.")
            }

            AccountField {
                width: parent.width
                label: qsTr("USERNAME")
                input: root.panel.LoginUsername
                hints: Qt.ImhNoAutoUppercase | Qt.ImhPreferLowercase | Qt.ImhNoPredictiveText
                error: root.panel.txtMessage
                errorHere: root.panel.errorField === "LoginUsername"
                onSubmitted: root.panel.btnLogin.click()
            }
            AccountField {
                width: parent.width
                label: qsTr("PASSWORD")
                input: root.panel.LoginPassword
                hints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
                error: root.panel.txtMessage
                errorHere: root.panel.errorField === "LoginPassword"
                onSubmitted: root.panel.btnLogin.click()
            }

            Item {
                width: parent.width
                height: 72
                ToggleView {
                    model: root.panel.RememberMe
                    text: qsTr("Remember me")
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                }
                LinkButton {
                    model: root.panel.btnForgotPassword
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    font.pixelSize: 24
                }
            }

            // Beside remember-me: the device cannot keep the password.
            ScreenNote {
                objectName: "rememberNote"
                width: parent.width
                visible: text !== ""
                text: root.panel.txtRememberNote.text
                color: "#f3d36b"
            }

            // A message about no input in particular, or the good word
            // after a registration.
            InlineError {
                model: root.panel.txtMessage
                width: parent.width
                visible: root.panel.errorField === "" && root.panel.txtMessage.text !== ""
            }
            TextView {
                objectName: "noticeText"
                model: root.panel.txtNotice
                width: parent.width
                height: 44
                visible: root.panel.txtNotice.text !== ""
                defaultColor: "#7fe0a0"
                font.pixelSize: 24
                font.bold: true
                horizontalAlignment: Text.AlignHCenter
            }

            GoldButton {
                model: root.panel.btnLogin
                width: parent.width
            }

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 6
                topPadding: 14
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("New to the tables?")
                    color: "#8fb09c"
                    font.pixelSize: 26
                }
                LinkButton {
                    model: root.panel.btnRegister
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
        }
    }
}
