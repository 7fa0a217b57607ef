import QtQuick
import Holdem
import Holdem.Ui

// One seat of the table: a round avatar in its turn ring, a dark plate with
// the name (or the last action for a moment) and the stack, the dealer
// button, the bet marker towards the table's centre, the hole cards, the
// shown cards, the side-pot badge and the winner's glow.
//
// The seat node's position is where the avatar's centre is drawn (`origin`
// in this item); card slots, the bet marker and flying chips are placed from
// the model's positions around it. Everything shown comes from the model;
// taps go to the model's buttons.
NodeItem {
    id: root
    required property PokerPlayer seat
    node: seat
    property bool fourColour: false

    // Where the bet marker sits, from the avatar's centre; the table view
    // points it at the table's centre. Written into the model so that the
    // chips fly from where the marker is drawn.
    property point betOffset: Qt.point(seat.isLeftProfilePanel ? 112 : -112, 26)
    Binding {
        target: root.seat.Bets
        property: "position"
        value: root.betOffset
    }

    readonly property point origin: Qt.point(75, 52)
    readonly property real avatarSize: 88
    readonly property bool twoCards: !seat.fourCardLayout
    readonly property size faceUpSize: twoCards ? Qt.size(54, 76) : Qt.size(44, 62)
    // Face-up and shown cards are placed from a point a little above the
    // avatar's centre, so that the name plate stays readable under them.
    readonly property point cardsAnchor: Qt.point(origin.x, origin.y - 20)
    readonly property size hiddenSize: Qt.size(32, 45)
    // The hidden cards peek out behind the avatar on the table's side.
    readonly property point hiddenAnchor: Qt.point(origin.x + (seat.isLeftProfilePanel ? 56 : -56), origin.y - 16)

    width: 150
    height: 170

    // What a screen reader says for the seat: whole name, stack, bet, state.
    SeatSpeech {
        id: speech
        seat: root.seat
    }
    Accessible.role: Accessible.StaticText
    Accessible.name: speech.text

    // Whether the whole-name bubble is up (while the avatar is held).
    property bool fullNameShown: false
    function showFullName(on) {
        root.fullNameShown = on
    }

    // What each card slot's view draws: the card, its size and the point its
    // model position is measured from.
    function slotsOf(cards, size, anchor) {
        const out = []
        for (let i = 0; i < cards.length; ++i)
            out.push({ card: cards[i], size: size, anchor: anchor, fourColour: root.fourColour })
        return out
    }

    Item {
        id: content
        objectName: "seatContent"
        anchors.fill: parent
        opacity: root.seat.opacityGroup

        // Winner's glow, under everything else.
        Rectangle {
            id: glow
            z: 0
            objectName: "winnerGlow"
            x: -8
            y: -8
            width: root.width + 16
            height: 156
            radius: 26
            visible: root.seat.Winner.shown && root.seat.Winner.rectangleSurface.shown
            color: "#40ffd54f"
            border.color: "#ffd54f"
            border.width: 4
            scale: root.seat.Winner.scale
            SequentialAnimation on opacity {
                running: root.seat.Winner.highlightOn
                loops: Animation.Infinite
                NumberAnimation { from: 1; to: 0.45; duration: 350; easing.type: Easing.InOutQuad }
                NumberAnimation { from: 0.45; to: 1; duration: 350; easing.type: Easing.InOutQuad }
            }
        }

        // Hole cards of other players, small and fanned behind the avatar.
        Item {
            anchors.fill: parent
            z: 1
            Repeater {
                // Each entry carries what its slot needs, so the slot reads
                // nothing outside itself.
                model: root.slotsOf([root.seat.HiddenCard1, root.seat.HiddenCard2, root.seat.HiddenCard3, root.seat.HiddenCard4], root.hiddenSize, root.hiddenAnchor)
                delegate: CardView {
                    required property var modelData
                    objectName: "hiddenCard"
                    model: modelData.card
                    fourColour: modelData.fourColour
                    width: modelData.size.width
                    height: modelData.size.height
                    x: modelData.anchor.x + modelData.card.position.x - width / 2
                    y: modelData.anchor.y + modelData.card.position.y - height / 2
                }
            }
        }

        // Turn ring: the part of the turn used up, around the avatar.
        Canvas {
            id: ring
            z: 2
            objectName: "turnRing"
            readonly property real fill: root.seat.TurnPlayer.fillAmount
            // Extra time runs in a colour of its own.
            readonly property bool extraTime: root.seat.TurnPlayer.sprite === "TurnExtraTime"
            onExtraTimeChanged: requestPaint()
            x: root.origin.x - width / 2
            y: root.origin.y - height / 2
            width: root.avatarSize + 16
            height: width
            visible: root.seat.TurnPlayer.shown
            onFillChanged: requestPaint()
            onVisibleChanged: requestPaint()
            onPaint: {
                const ctx = getContext("2d")
                ctx.reset()
                const r = width / 2 - 4
                ctx.lineWidth = 7
                ctx.strokeStyle = "#55000000"
                ctx.beginPath()
                ctx.arc(width / 2, height / 2, r, 0, 2 * Math.PI)
                ctx.stroke()
                const f = Math.max(0, Math.min(1, fill))
                // Green while there is time, through amber to red at the end.
                ctx.strokeStyle = extraTime ? Qt.hsla(0.55, 0.85, 0.55, 1) : Qt.hsla(0.33 * (1 - f), 0.85, 0.5, 1)
                ctx.lineCap = "round"
                ctx.beginPath()
                ctx.arc(width / 2, height / 2, r, -Math.PI / 2, -Math.PI / 2 + 2 * Math.PI * Math.max(f, 0.001))
                ctx.stroke()
            }
        }

        AvatarBadge {
            id: avatar
            z: 3
            objectName: "avatar"
            model: root.seat.ProfilePic
            x: root.origin.x - width / 2
            y: root.origin.y - height / 2
            width: root.avatarSize
            height: root.avatarSize
            MouseArea {
                objectName: "avatarTapArea"
                anchors.fill: parent
                Accessible.role: Accessible.Button
                Accessible.name: speech.text.length > 0 ? speech.text : qsTr("Empty seat")
                Accessible.onPressAction: root.seat.ProfilePicButton.click()
                onClicked: root.seat.ProfilePicButton.click()
                // A long press shows the whole name while held.
                onPressAndHold: root.showFullName(true)
                onReleased: root.showFullName(false)
                onCanceled: root.showFullName(false)
            }
        }

        // Name and stack.
        Rectangle {
            id: plate
            z: 4
            objectName: "namePlate"
            x: 4
            // The name line and the stack line, however large the text: a
            // taller plate grows upwards over the avatar's rim, so the seat
            // keeps its place.
            height: Math.max(48, stackLine.y + stackLine.height + 3)
            y: 148 - height
            width: root.width - 8
            radius: 12
            color: "#e6101820"
            border.color: "#50ffffff"
            border.width: 1

            Text {
                id: nameLine
                objectName: "username"
                anchors.horizontalCenter: parent.horizontalCenter
                y: 3
                width: parent.width - 12
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                visible: root.seat.txtUsername.shown
                text: root.seat.txtUsername.text
                color: "#ffffff"
                font.pixelSize: 17 * TextScale.factor
                font.bold: true
            }
            Text {
                objectName: "actionLabel"
                anchors.horizontalCenter: parent.horizontalCenter
                y: 3
                visible: root.seat.PlayerActionStatus.shown
                text: root.seat.PlayerActionStatus.txtAction.text
                color: "#4fc3f7"
                font.pixelSize: 17 * TextScale.factor
                font.bold: true
            }
            Row {
                id: stackLine
                anchors.horizontalCenter: parent.horizontalCenter
                y: Math.max(25, nameLine.implicitHeight + 3)
                spacing: 5
                visible: root.seat.txtChips.shown
                SeatChip {
                    anchors.verticalCenter: parent.verticalCenter
                    size: 16
                }
                Text {
                    objectName: "stack"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.seat.txtChips.text
                    color: "#ffd54f"
                    font.pixelSize: 16 * TextScale.factor
                    font.bold: true
                }
            }
        }

        // Dealer button.
        Rectangle {
            objectName: "dealerButton"
            z: 7
            visible: root.seat.Dealer.shown
            width: 28
            height: 28
            radius: 14
            x: root.seat.isLeftProfilePanel ? root.origin.x + 34 : root.origin.x - 34 - width
            y: root.origin.y + 18
            color: "#ffffff"
            border.color: "#333333"
            border.width: 2
            Text {
                anchors.centerIn: parent
                text: "D"
                color: "#111111"
                font.pixelSize: 16 * TextScale.factor
                font.bold: true
            }
        }

        // Side-pot badge above the avatar.
        Rectangle {
            objectName: "sidePotBadge"
            z: 7
            visible: root.seat.SidePotBadge.shown
            anchors.horizontalCenter: parent.horizontalCenter
            y: -24
            width: sidePotText.implicitWidth + 16
            height: 22
            radius: 11
            color: "#e61b5e20"
            border.color: "#81c784"
            Text {
                id: sidePotText
                anchors.centerIn: parent
                text: root.seat.txtSidePot.text
                color: "#ffffff"
                font.pixelSize: 13 * TextScale.factor
                font.bold: true
            }
        }

        // The player's own cards, face up and bigger, over the avatar.
        Item {
            anchors.fill: parent
            z: 5
            Repeater {
                // Each entry carries what its slot needs, so the slot reads
                // nothing outside itself.
                model: root.slotsOf([root.seat.Card1, root.seat.Card2, root.seat.Card3, root.seat.Card4], root.faceUpSize, root.cardsAnchor)
                delegate: CardView {
                    required property var modelData
                    objectName: "faceUpCard"
                    model: modelData.card
                    fourColour: modelData.fourColour
                    width: modelData.size.width
                    height: modelData.size.height
                    x: modelData.anchor.x + modelData.card.position.x - width / 2
                    y: modelData.anchor.y + modelData.card.position.y - height / 2
                }
            }
        }

        // Cards shown on demand.
        Item {
            anchors.fill: parent
            z: 6
            Repeater {
                // Each entry carries what its slot needs, so the slot reads
                // nothing outside itself.
                model: root.slotsOf([root.seat.ShowCard1, root.seat.ShowCard2, root.seat.ShowCard3, root.seat.ShowCard4], Qt.size(44, 62), root.cardsAnchor)
                delegate: CardView {
                    required property var modelData
                    objectName: "showCard"
                    model: modelData.card
                    fourColour: modelData.fourColour
                    width: modelData.size.width
                    height: modelData.size.height
                    x: modelData.anchor.x + modelData.card.position.x - width / 2
                    y: modelData.anchor.y + modelData.card.position.y - height / 2
                }
            }
        }

        // The big-cards button of the own seat.
        Rectangle {
            objectName: "bigCardsButton"
            z: 8
            visible: root.seat.Bigcardbutton.shown && root.seat.Bigcardbutton.interactable
            width: 34
            height: 34
            radius: 17
            x: root.seat.isLeftProfilePanel ? root.origin.x - 64 - width / 2 : root.origin.x + 64 - width / 2
            y: root.origin.y - 44
            color: "#e6101820"
            border.color: "#ffd54f"
            border.width: 2
            Text {
                anchors.centerIn: parent
                text: "\u2922"
                color: "#ffd54f"
                font.pixelSize: 18 * TextScale.factor
                font.bold: true
            }
            MouseArea {
                anchors.fill: parent
                Accessible.role: Accessible.Button
                Accessible.name: qsTr("Show my cards large")
                Accessible.onPressAction: root.seat.Bigcardbutton.click()
                onClicked: root.seat.Bigcardbutton.click()
            }
        }

        // What the seat just won, over the bottom of the avatar, clear of the
        // name plate.
        Rectangle {
            objectName: "wonBadge"
            z: 9
            visible: root.seat.wonText.length > 0
            anchors.horizontalCenter: parent.horizontalCenter
            y: root.origin.y + 22
            width: wonText.implicitWidth + 20
            height: 28
            radius: 14
            color: "#e61b5e20"
            border.color: "#ffd54f"
            border.width: 2
            Text {
                id: wonText
                anchors.centerIn: parent
                text: root.seat.wonText
                color: "#ffe08a"
                font.pixelSize: 17 * TextScale.factor
                font.bold: true
            }
        }

        // The whole name, above the seat, while the avatar is held.
        Rectangle {
            objectName: "fullNameBubble"
            z: 10
            visible: root.fullNameShown && root.seat.fullName.length > 0
            anchors.horizontalCenter: parent.horizontalCenter
            y: -36
            width: fullNameText.implicitWidth + 24
            height: 32
            radius: 16
            color: "#f0101820"
            border.color: "#ffd54f"
            border.width: 1
            Text {
                id: fullNameText
                anchors.centerIn: parent
                text: root.seat.fullName
                color: "#ffffff"
                font.pixelSize: 17 * TextScale.factor
                font.bold: true
            }
        }

        // Bet marker with the seat's bet.
        SeatBetView {
            objectName: "seatBet"
            z: 7
            model: root.seat.Bets
            amount: root.seat.txtPotAmount.shown ? root.seat.txtPotAmount.text : ""
            x: root.origin.x + root.seat.Bets.position.x
            y: root.origin.y + root.seat.Bets.position.y
        }
    }
}
