import QtQuick
import Holdem.Ui

// A text entry bound to an InputField node. Typing goes to the model (which
// may cut it to its limit); losing focus or confirming ends the edit. A
// password field is masked.
NodeItem {
    id: root
    required property InputFieldNode model
    node: model

    property alias inputMethodHints: field.inputMethodHints
    property alias font: field.font
    // What a screen reader calls the field: its label, else its placeholder.
    property string accessibleName: root.model ? root.model.placeholder : ""

    implicitWidth: 360
    implicitHeight: UiStyle.touchTarget

    Rectangle {
        anchors.fill: parent
        radius: UiStyle.radius
        color: UiStyle.surfaceRaised
        border.width: field.activeFocus ? 2 : 1
        border.color: field.activeFocus ? UiStyle.accent : UiStyle.outline
    }

    Text {
        anchors.fill: field
        visible: field.text.length === 0 && !field.activeFocus
        text: root.model ? root.model.placeholder : ""
        font: field.font
        color: UiStyle.textMuted
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    TextInput {
        id: field
        objectName: "control"
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        clip: true
        enabled: root.model ? root.model.interactable : false
        text: root.model ? root.model.text : ""
        echoMode: root.model && root.model.password ? TextInput.Password : TextInput.Normal
        maximumLength: root.model && root.model.characterLimit > 0 ? root.model.characterLimit : 32767
        font.pixelSize: UiStyle.fontSize
        color: UiStyle.text
        selectionColor: UiStyle.accent
        selectedTextColor: UiStyle.accentText
        verticalAlignment: TextInput.AlignVCenter
        Accessible.role: Accessible.EditableText
        Accessible.name: root.accessibleName
        // A password edit has no accessible name (Qt Quick keeps it empty):
        // the description says what the field is for.
        Accessible.description: root.accessibleName
        Accessible.passwordEdit: echoMode === TextInput.Password
        onTextEdited: {
            root.model.userEdit(text)
            text = Qt.binding(() => root.model ? root.model.text : "")
        }
        onEditingFinished: root.model.userEndEdit()
    }

    // A field that is no longer shown gives up the keyboard: keys typed on
    // the screen that covers it must not reach it, and its blinking cursor
    // would go on drawing frames under that screen.
    onVisibleChanged: if (!visible && field.activeFocus) field.focus = false
}
