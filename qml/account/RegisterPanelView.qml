import QtQuick
import Holdem
import Holdem.Ui

// The registration screen: six inputs, the inline error and the way back.
NodeItem {
    id: root

    required property RegisterPanel panel
    node: panel

    implicitWidth: card.width
    implicitHeight: card.height

    ScreenCard {
        id: card
        height: content.implicitHeight + 64

        Column {
            id: content
            x: 40
            y: 32
            width: parent.width - 80
            spacing: 4

            ScreenTitle {
                text: qsTr("Create your account")
                bottomPadding: 4
            }

            AccountField {
                width: parent.width; inputHeight: 68; fontSize: 26 * TextScale.factor
                label: qsTr("NAME")
                input: root.panel.inputFieldName
                error: root.panel.TxtError
                errorHere: root.panel.errorField === "inputFieldName"
                onSubmitted: root.panel.btnRegister.click()
            }
            AccountField {
                width: parent.width; inputHeight: 68; fontSize: 26 * TextScale.factor
                label: qsTr("USERNAME")
                input: root.panel.inputFieldUsername
                error: root.panel.TxtError
                errorHere: root.panel.errorField === "inputFieldUsername"
                onSubmitted: root.panel.btnRegister.click()
                hints: Qt.ImhNoAutoUppercase | Qt.ImhPreferLowercase | Qt.ImhNoPredictiveText
            }
            AccountField {
                width: parent.width; inputHeight: 68; fontSize: 26 * TextScale.factor
                label: qsTr("MOBILE")
                input: root.panel.inputFieldPhone
                error: root.panel.TxtError
                errorHere: root.panel.errorField === "inputFieldPhone"
                onSubmitted: root.panel.btnRegister.click()
                hints: Qt.ImhDialableCharactersOnly
            }
            AccountField {
                width: parent.width; inputHeight: 68; fontSize: 26 * TextScale.factor
                label: qsTr("E-MAIL")
                input: root.panel.inputFieldEmail
                error: root.panel.TxtError
                errorHere: root.panel.errorField === "inputFieldEmail"
                onSubmitted: root.panel.btnRegister.click()
                hints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
            }
            AccountField {
                width: parent.width; inputHeight: 68; fontSize: 26 * TextScale.factor
                label: qsTr("PASSWORD")
                input: root.panel.inputFieldPassword
                error: root.panel.TxtError
                errorHere: root.panel.errorField === "inputFieldPassword"
                onSubmitted: root.panel.btnRegister.click()
                hints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
            }
            AccountField {
                width: parent.width; inputHeight: 68; fontSize: 26 * TextScale.factor
                label: qsTr("CONFIRM PASSWORD")
                input: root.panel.inputFieldConfirmPassword
                error: root.panel.TxtError
                errorHere: root.panel.errorField === "inputFieldConfirmPassword"
                onSubmitted: root.panel.btnRegister.click()
                hints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
            }

            InlineError {
                model: root.panel.TxtError
                width: parent.width
                visible: root.panel.errorField === "" && root.panel.TxtError.text !== ""
            }

            GoldButton {
                model: root.panel.btnRegister
                width: parent.width
                height: 84
            }

            LinkButton {
                model: root.panel.btnBack
                anchors.horizontalCenter: parent.horizontalCenter
            }
        }
    }
}
