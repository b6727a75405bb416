"""Every text a child reads on the menus, in the game's six languages.

Read by make_content.py. Each table maps the English text to its translations in the order of
LANGUAGES after English. Translations are written the way a primary teacher in that country
labels the exercise: short school forms that fit a button, a typographic apostrophe (’),
and in French a no-break space (U+00A0) before "?" and "!" so the mark never starts a new line.
"""

# The languages' identities: stored in the preferences and matched against every translation,
# so the spelling (accents included) must never change.
LANGUAGES = ["English", "Français", "Español", "Deutsch", "Italiano", "Polski"]
DEFAULT_LANGUAGE = "English"
FLAGS = {"English": "flags/en", "Français": "flags/fr", "Español": "flags/es",
         "Deutsch": "flags/de", "Italiano": "flags/it", "Polski": "flags/pl"}

TIMES = "\u00d7"
DIVIDE = "\u00f7"
NBSP = "\u00a0"


def _ItalianOf(n):
    """"del 7", but "dell’8": Italian elides before a number read with a vowel (uno, otto,
    undici)."""
    return f"dell’{n}" if n in (1, 8, 11) else f"del {n}"


# ----------------------------------------------------------------------------------------------
# Game-mode names: English -> (Français, Español, Deutsch, Italiano, Polski)

MODE_NAMES = {
    "Addition": ("Additions", "Sumas", "Addieren", "Addizioni", "Dodawanie"),
    "Times tables": ("Tables de multiplication", "Tablas de multiplicar", "Einmaleins",
                     "Tabelline", "Tabliczka mnożenia"),
    "Division facts": ("Divisions", "Divisiones", "Teilen", "Divisioni", "Dzielenie"),
    "Doubling": ("Doubles", "Dobles", "Verdoppeln", "Doppi", "Podwajanie"),
    "Halving": ("Moitiés", "Mitades", "Halbieren", "Metà", "Połowy"),
    "Number bonds": ("Compléments", "Complementos", "Ergänzen", "Numeri amici",
                     "Uzupełnianie"),
    **{f"Level {n}": (f"Niveau {n}", f"Nivel {n}", f"Stufe {n}", f"Livello {n}", f"Poziom {n}")
       for n in range(1, 5)},
}


# ----------------------------------------------------------------------------------------------
# Sub-game names: English -> (Français, Español, Deutsch, Italiano, Polski)

SUB_GAME_NAMES = {
    # Addition
    **{f"Adding {n}": (f"Ajouter {n}", f"Sumar {n}", f"Plus {n}", f"Aggiungi {n}", f"Dodaj {n}")
       for n in range(1, 11)},
    "Adding tens": ("Ajouter des dizaines", "Sumar decenas", "Zehner addieren",
                    "Aggiungi le decine", "Dodaj dziesiątki"),
    "Sums within 10": ("Additions jusqu’à 10", "Sumas hasta 10", "Plusaufgaben bis 10",
                       "Addizioni entro il 10", "Dodawanie do 10"),
    "Sums within 20": ("Additions jusqu’à 20", "Sumas hasta 20", "Plusaufgaben bis 20",
                       "Addizioni entro il 20", "Dodawanie do 20"),

    # Times tables
    **{f"{n} times table": (f"Table de {n}", f"Tabla del {n}", f"{n}er-Reihe",
                            f"Tabellina {_ItalianOf(n)}", f"Mnożenie przez {n}")
       for n in range(1, 13)},
    "Mixed 2, 5 and 10": ("Tables de 2, 5 et 10", "Tablas del 2, 5 y 10", "Reihen 2, 5 und 10",
                          "Tabelline del 2, 5 e 10", "Mnożenie przez 2, 5 i 10"),
    "Mixed 3, 4 and 8": ("Tables de 3, 4 et 8", "Tablas del 3, 4 y 8", "Reihen 3, 4 und 8",
                         "Tabelline del 3, 4 e 8", "Mnożenie przez 3, 4 i 8"),
    "Mixed 6, 7 and 9": ("Tables de 6, 7 et 9", "Tablas del 6, 7 y 9", "Reihen 6, 7 und 9",
                         "Tabelline del 6, 7 e 9", "Mnożenie przez 6, 7 i 9"),
    f"Mixed to 12 {TIMES} 12": (f"Tables jusqu’à 12 {TIMES} 12",
                                f"Tablas hasta 12 {TIMES} 12", f"Einmaleins bis 12 {TIMES} 12",
                                f"Tabelline fino a 12 {TIMES} 12",
                                f"Mnożenie do 12 {TIMES} 12"),

    # Division facts
    **{f"Divide by {n}": (f"Diviser par {n}", f"Dividir entre {n}", f"Teilen durch {n}",
                          f"Divisioni per {n}", f"Dzielenie przez {n}")
       for n in range(1, 13)},
    f"Mixed {DIVIDE} 2, 5 and 10": ("Divisions par 2, 5 et 10", "Dividir entre 2, 5 y 10",
                                    "Teilen durch 2, 5 und 10", "Divisioni per 2, 5 e 10",
                                    "Dzielenie przez 2, 5 i 10"),
    f"Mixed {DIVIDE} 3, 4 and 8": ("Divisions par 3, 4 et 8", "Dividir entre 3, 4 y 8",
                                   "Teilen durch 3, 4 und 8", "Divisioni per 3, 4 e 8",
                                   "Dzielenie przez 3, 4 i 8"),
    f"Mixed {DIVIDE} 6, 7 and 9": ("Divisions par 6, 7 et 9", "Dividir entre 6, 7 y 9",
                                   "Teilen durch 6, 7 und 9", "Divisioni per 6, 7 e 9",
                                   "Dzielenie przez 6, 7 i 9"),
    f"Mixed to 144 {DIVIDE} 12": (f"Divisions jusqu’à 144 {DIVIDE} 12",
                                  f"Dividir hasta 144 {DIVIDE} 12", f"Teilen bis 144 {DIVIDE} 12",
                                  f"Divisioni fino a 144 {DIVIDE} 12",
                                  f"Dzielenie do 144 {DIVIDE} 12"),

    # Doubling
    "Doubles to 10": ("Doubles jusqu’à 10", "Dobles hasta 10", "Verdoppeln bis 10",
                      "Doppi fino a 10", "Podwajanie do 10"),
    "Doubles to 20": ("Doubles jusqu’à 20", "Dobles hasta 20", "Verdoppeln bis 20",
                      "Doppi fino a 20", "Podwajanie do 20"),
    "Double 5s to 100": ("Doubles de 5 en 5 à 100", "Dobles de 5 en 5 hasta 100",
                         "Verdoppeln: 5er bis 100", "Doppi di 5 in 5 fino a 100",
                         "Podwajanie co 5 do 100"),
    "Double 10s to 100": ("Doubles des dizaines", "Dobles de decenas", "Zehner verdoppeln",
                          "Doppi delle decine", "Podwajanie dziesiątek"),
    "Double 100s to 1000": ("Doubles des centaines", "Dobles de centenas", "Hunderter verdoppeln",
                            "Doppi delle centinaia", "Podwajanie setek"),
    "Double tenths to 1": ("Doubles des dixièmes", "Dobles de décimas",
                           "Zehntel verdoppeln", "Doppi dei decimi",
                           "Podwajanie dziesiątych"),

    # Halving
    "Halves to 20": ("Moitiés jusqu’à 20", "Mitades hasta 20", "Halbieren bis 20",
                     "Metà fino a 20", "Połowy do 20"),
    "Halves to 40": ("Moitiés jusqu’à 40", "Mitades hasta 40", "Halbieren bis 40",
                     "Metà fino a 40", "Połowy do 40"),
    "Halve 10s to 200": ("Moitiés des dizaines", "Mitades de decenas", "Zehner halbieren",
                         "Metà delle decine", "Połowy dziesiątek"),
    "Halve 100s to 2000": ("Moitiés des centaines", "Mitades de centenas",
                           "Hunderter halbieren", "Metà delle centinaia",
                           "Połowy setek"),
    "Halve odd numbers": ("Moitiés des nombres impairs", "Mitades de números impares",
                          "Ungerade Zahlen halbieren", "Metà dei numeri dispari",
                          "Połowy liczb nieparzystych"),

    # Number bonds
    "Bonds to 10": ("Compléments à 10", "Completar 10", "Ergänzen bis 10",
                    "Amici del 10", "Uzupełnianie do 10"),
    "Bonds to 20": ("Compléments à 20", "Completar 20", "Ergänzen bis 20",
                    "Amici del 20", "Uzupełnianie do 20"),
    "Bonds to 100 in tens": ("Compléments à 100 par 10", "Completar 100 de 10 en 10",
                             "Zehner bis 100 ergänzen", "Amici del 100 (decine)",
                             "Uzupełnianie do 100 co 10"),
    "Bonds to 100 in fives": ("Compléments à 100 par 5", "Completar 100 de 5 en 5",
                              "Fünfer bis 100 ergänzen", "Amici del 100 di 5 in 5",
                              "Uzupełnianie do 100 co 5"),
    "Bonds to 1000": ("Compléments à 1000", "Completar 1000", "Ergänzen bis 1000",
                      "Amici del 1000", "Uzupełnianie do 1000"),
    "Bonds to 1 in tenths": ("Compléments à 1 (dixièmes)",
                             "Completar 1 con décimas", "Zehntel bis 1 ergänzen",
                             "Amici dell’1 (decimi)", "Uzupełnianie do 1 co 0,1"),

    # Level 1
    "Add 1 and 2": ("Ajouter 1 et 2", "Sumar 1 y 2", "Plus 1 und 2", "Aggiungi 1 e 2",
                    "Dodaj 1 i 2"),
    "Sums and doubles": ("Additions et doubles", "Sumas y dobles", "Plus und Verdoppeln",
                         "Addizioni e doppi", "Dodawanie i podwajanie"),
    "Bonds and doubles": ("Compléments et doubles", "Complementos y dobles",
                          "Ergänzen und Verdoppeln", "Amici del 10 e doppi",
                          "Uzupełnianie i podwajanie"),

    # Level 2
    "Adding and doubles": ("Additions et doubles à 20", "Sumas y dobles hasta 20",
                           "Plus und Verdoppeln bis 20", "Addizioni e doppi fino a 20",
                           "Dodaj i podwój do 20"),
    "Tables and halves": ("Tables et moitiés", "Tablas y mitades", "Einmaleins und Halbieren",
                          "Tabelline e metà", "Mnożenie i połowy"),
    "Bonds to 20 and 100": ("Compléments à 20 et 100", "Completar 20 y 100",
                            "Ergänzen bis 20 und 100", "Amici del 20 e del 100",
                            "Uzupełnianie do 20 i 100"),

    # Level 3
    "Tens and doubles": ("Dizaines et doubles", "Decenas y dobles", "Zehner und Verdoppeln",
                         "Decine e doppi", "Dziesiątki i podwajanie"),
    "Times and sharing": ("Tables et divisions", "Tablas y divisiones", "Malnehmen und Teilen",
                          "Tabelline e divisioni", "Mnożenie i dzielenie"),
    "Sharing and halves": ("Divisions et moitiés", "Divisiones y mitades",
                           "Teilen und Halbieren", "Divisioni e metà",
                           "Dzielenie i połowy"),

    # Level 4
    f"Tables to 12 {TIMES} 12": (f"Tables jusqu’à 12 {TIMES} 12",
                                 f"Tablas hasta 12 {TIMES} 12", f"Einmaleins bis 12 {TIMES} 12",
                                 f"Tabelline fino a 12 {TIMES} 12",
                                 f"Mnożenie do 12 {TIMES} 12"),
    "Division mix": ("Divisions mélangées", "Divisiones mezcladas", "Teilen gemischt",
                     "Divisioni miste", "Mieszane dzielenie"),
    "Halves and bonds": ("Moitiés et compléments", "Mitades y complementos",
                         "Halbieren und Ergänzen", "Metà e numeri amici",
                         "Połowy i uzupełnianie"),

    # The last sheet of every level
    **{f"Level {n} mix": (f"Mélange niveau {n}", f"Mezcla nivel {n}", f"Stufe {n} gemischt",
                          f"Misto livello {n}", f"Mieszanka poziomu {n}")
       for n in range(1, 5)},
}


# ----------------------------------------------------------------------------------------------
# Menu texts: key -> (English, Français, Español, Deutsch, Italiano, Polski)

# Keys whose text is a title or a hint line; every other key labels a button or a small field,
# which allows fewer characters.
UI_TITLE_KEYS = {
    "title.subtitle", "appmode.title", "appmode.by_topic_hint", "appmode.by_level_hint",
    "gamemode.title_topic", "gamemode.title_level", "rowchooser.hint", "settings.title",
    "settings.motion",
    "round.paused", "round.help_title", "round.go", "end.title", "end.great", "end.good", "results.title",
    "grownups.title", "grownups.about", "feedback.title", "feedback.email", "feedback.message",
    "feedback.summary", "feedback.failed", "about.title",
}

# Keys whose text is a sentence or a paragraph in a popup, where it wraps.
UI_TEXT_KEYS = {
    "grownups.hint", "grownups.not_set_up", "feedback.email_hint", "feedback.message_hint",
    "feedback.sent", "feedback.no_connection", "feedback.server_error", "feedback.timed_out",
    "about.body", "about.credits", "end.keep",
}

UI = {
    "title.play": ("Play", "Jouer", "Jugar", "Spielen", "Gioca", "Graj"),
    "title.settings": ("Settings", "Réglages", "Ajustes", "Einstellungen", "Impostazioni",
                       "Ustawienia"),
    "title.language": ("Language", "Langue", "Idioma", "Sprache", "Lingua", "Język"),
    "title.sound": ("Sound", "Son", "Sonido", "Ton", "Suono", "Dźwięk"),
    "title.fullscreen": ("Full screen", "Plein écran", "Pantalla grande", "Vollbild",
                         "Schermo intero", "Pełny ekran"),
    "title.subtitle": ("Quick maths facts!", f"Calcul mental rapide{NBSP}!",
                       "¡Cálculo mental rápido!", "Schnell im Kopf rechnen!",
                       "Calcolo mentale veloce!", "Szybkie liczenie w pamięci!"),

    "appmode.title": ("How do you want to play?", f"Comment veux-tu jouer{NBSP}?",
                      "¿Cómo quieres jugar?", "Wie möchtest du spielen?",
                      "Come vuoi giocare?", "Jak chcesz grać?"),
    "appmode.by_topic": ("Play by topic", "Par thème", "Jugar por tema", "Nach Thema",
                         "Per tema", "Według tematu"),
    "appmode.by_level": ("Play by level", "Par niveau", "Jugar por nivel", "Nach Stufe",
                         "Per livello", "Według poziomu"),
    "appmode.by_topic_hint": ("Pick one kind of sum", "Un seul type de calcul",
                              "Elige un tipo de cuenta", "Wähle eine Rechenart",
                              "Scegli un tipo di conto",
                              "Wybierz jeden rodzaj działań"),
    "appmode.by_level_hint": ("Mixed sums, step by step", "Calculs mélangés, pas à pas",
                              "Cuentas mezcladas, paso a paso", "Gemischt, Schritt für Schritt",
                              "Conti misti, passo dopo passo",
                              "Różne działania, krok po kroku"),

    "gamemode.title_topic": ("Choose a topic", "Choisis un thème", "Elige un tema",
                             "Wähle ein Thema", "Scegli un tema", "Wybierz temat"),
    "gamemode.title_level": ("Choose a level", "Choisis un niveau", "Elige un nivel",
                             "Wähle eine Stufe", "Scegli un livello", "Wybierz poziom"),

    "rowchooser.hint": ("Pick a game", "Choisis un jeu", "Elige un juego", "Wähle ein Spiel",
                        "Scegli un gioco", "Wybierz grę"),

    "common.back": ("Back", "Retour", "Atrás", "Zurück", "Indietro", "Powrót"),
    "common.home": ("Home", "Accueil", "Inicio", "Startseite", "Inizio", "Ekran główny"),
    "common.close": ("Close", "Fermer", "Cerrar", "Schließen", "Chiudi", "Zamknij"),

    "settings.title": ("Round settings", "Réglages de la partie", "Ajustes de la partida",
                       "Rundeneinstellungen", "Impostazioni partita", "Ustawienia rundy"),
    "settings.time": ("Time", "Temps", "Tiempo", "Zeit", "Tempo", "Czas"),
    "settings.questions": ("Questions", "Questions", "Preguntas", "Aufgaben", "Domande",
                           "Pytania"),
    "settings.motion": ("Less motion", "Moins d’animations", "Menos movimiento",
                        "Weniger Bewegung", "Meno movimento", "Mniej ruchu"),

    "round.paused": ("Paused", "Pause", "En pausa", "Pause", "In pausa", "Pauza"),
    "round.resume": ("Resume", "Reprendre", "Seguir", "Weiter", "Riprendi", "Graj dalej"),
    "round.help": ("Help", "Aide", "Ayuda", "Hilfe", "Aiuto", "Pomoc"),
    "round.restart": ("Play again", "Rejouer", "Otra vez", "Noch einmal", "Gioca ancora",
                      "Jeszcze raz"),
    "round.choose": ("Choose another", "Autre choix", "Elegir otro", "Andere wählen",
                     "Scegli un altro", "Wybierz inny"),
    "round.menu": ("Main menu", "Menu principal", "Menú principal", "Hauptmenü",
                   "Menu principale", "Menu główne"),
    "round.help_title": ("How to play", "Comment jouer", "Cómo se juega", "So wird gespielt",
                         "Come si gioca", "Jak grać"),
    "round.go": ("Let’s go!", f"C’est parti{NBSP}!", "¡Vamos!",
                 "Los geht’s!", "Si parte!", "Zaczynamy!"),
    "round.score": ("Score", "Points", "Puntos", "Punkte", "Punti", "Punkty"),

    "end.title": ("Well done!", f"Bravo{NBSP}!", "¡Muy bien!", "Gut gemacht!", "Ben fatto!",
                  "Świetnie!"),
    "end.score": ("Score", "Points", "Puntos", "Punkte", "Punti", "Punkty"),
    "end.review": ("Check answers", "Mes réponses", "Ver respuestas", "Nachschauen",
                   "Vedi risposte", "Sprawdź"),
    "end.again": ("Play again", "Rejouer", "Otra vez", "Noch einmal", "Gioca ancora",
                  "Jeszcze raz"),
    "end.choose": ("Choose another", "Autre choix", "Elegir otro", "Andere wählen",
                   "Scegli un altro", "Wybierz inny"),
    "end.menu": ("Main menu", "Menu principal", "Menú principal", "Hauptmenü",
                 "Menu principale", "Menu główne"),
    "end.great": ("A great round!", f"Super partie{NBSP}!", "¡Una ronda genial!",
                  "Eine tolle Runde!", "Un’ottima partita!", "Świetna runda!"),
    "end.good": ("A good round!", f"Belle partie{NBSP}!", "¡Una buena ronda!",
                 "Eine gute Runde!", "Una bella partita!", "Dobra runda!"),
    "end.keep": ("Keep practising, you are getting there!",
                 f"Continue à t’entraîner, tu progresses{NBSP}!",
                 "¡Sigue practicando, lo vas consiguiendo!",
                 "Übe weiter, du wirst immer besser!",
                 "Continua ad allenarti, ci stai arrivando!",
                 "Ćwicz dalej, idzie ci coraz lepiej!"),
    "end.best": ("Best score", "Record", "Mejor marca", "Bestwert", "Record", "Rekord"),
    "results.title": ("Your answers", "Tes réponses", "Tus respuestas", "Deine Antworten",
                      "Le tue risposte", "Twoje odpowiedzi"),
    "results.question": ("Question", "Question", "Pregunta", "Aufgabe", "Domanda", "Pytanie"),
    "results.answer": ("Answer", "Réponse", "Respuesta", "Ergebnis", "Risposta", "Wynik"),
    "results.tried": ("You tapped", "Ton choix", "Tu elección", "Deine Wahl",
                      "La tua scelta", "Twój wybór"),
    # The grown-ups corner: for parents and teachers, so a plain, polite register.
    "grownups.button": ("Grown-ups", "Parents", "Adultos", "Erwachsene", "Adulti", "Dorośli"),
    "grownups.title": ("Grown-ups", "Espace parents", "Para adultos", "Für Erwachsene",
                       "Per gli adulti", "Dla dorosłych"),
    "grownups.hint": ("Settings and information for parents and teachers.",
                      "Réglages et informations pour les parents et les enseignants.",
                      "Ajustes e información para madres, padres y docentes.",
                      "Einstellungen und Informationen für Eltern und Lehrkräfte.",
                      "Impostazioni e informazioni per genitori e insegnanti.",
                      "Ustawienia i informacje dla rodziców i nauczycieli."),
    "grownups.feedback": ("Send feedback", "Donner un avis", "Enviar opinión", "Feedback senden",
                          "Invia un parere", "Wyślij opinię"),
    "grownups.about": ("About Fact Sprint", "À propos de Fact Sprint", "Acerca de Fact Sprint",
                       "Über Fact Sprint", "Informazioni su Fact Sprint", "O grze Fact Sprint"),
    "grownups.not_set_up": ("Sending feedback is not set up in this copy of the game.",
                            "L’envoi d’avis n’est pas configuré dans cette version du jeu.",
                            "El envío de opiniones no está configurado en esta copia del juego.",
                            "Das Senden von Feedback ist in dieser Version des Spiels nicht eingerichtet.",
                            "L’invio di pareri non è configurato in questa copia del gioco.",
                            "Wysyłanie opinii nie jest skonfigurowane w tej wersji gry."),
    "feedback.title": ("Send feedback", "Donner votre avis", "Enviar una opinión", "Feedback senden",
                       "Inviare un parere", "Wyślij opinię"),
    "feedback.email": ("Your e-mail address", "Votre adresse e-mail", "Tu correo electrónico",
                       "Ihre E-Mail-Adresse", "Il tuo indirizzo e-mail", "Twój adres e-mail"),
    "feedback.email_hint": ("We use it only to answer you.",
                            "Nous l’utilisons uniquement pour vous répondre.",
                            "Solo lo usaremos para responderte.",
                            "Wir verwenden sie nur, um Ihnen zu antworten.",
                            "Lo useremo solo per risponderti.",
                            "Użyjemy go wyłącznie, aby Ci odpowiedzieć."),
    "feedback.message": ("Your message", "Votre message", "Tu mensaje", "Ihre Nachricht",
                         "Il tuo messaggio", "Twoja wiadomość"),
    "feedback.message_hint": ("What would you like to tell us?",
                              f"Que souhaitez-vous nous dire{NBSP}?",
                              "¿Qué te gustaría contarnos?",
                              "Was möchten Sie uns mitteilen?",
                              "Che cosa vorresti dirci?",
                              "Co chcesz nam przekazać?"),
    "feedback.summary": ("Check and send", "Vérifier et envoyer", "Revisar y enviar",
                         "Prüfen und senden", "Controlla e invia", "Sprawdź i wyślij"),
    "feedback.back": ("Back", "Retour", "Atrás", "Zurück", "Indietro", "Wstecz"),
    "feedback.next": ("Next", "Suivant", "Siguiente", "Weiter", "Avanti", "Dalej"),
    "feedback.send": ("Send", "Envoyer", "Enviar", "Senden", "Invia", "Wyślij"),
    "feedback.retry": ("Try again", "Réessayer", "Reintentar", "Erneut senden", "Riprova",
                       "Wyślij ponownie"),
    "feedback.sending": ("Sending…", "Envoi…", "Enviando…", "Senden…", "Invio…", "Wysyłanie…"),
    "feedback.sent": ("Thank you! Your message has been sent.",
                      f"Merci{NBSP}! Votre message a bien été envoyé.",
                      "¡Gracias! Tu mensaje se ha enviado.",
                      "Vielen Dank! Ihre Nachricht wurde gesendet.",
                      "Grazie! Il tuo messaggio è stato inviato.",
                      "Dziękujemy! Twoja wiadomość została wysłana."),
    "feedback.failed": ("Not sent", "Message non envoyé", "No se ha enviado", "Nicht gesendet",
                        "Non inviato", "Nie wysłano"),
    "feedback.no_connection": ("The message could not be sent: there is no connection to our service. "
                               "Please check the internet connection and try again.",
                               f"Le message n’a pas pu être envoyé{NBSP}: notre service est injoignable. "
                               "Vérifiez la connexion à Internet, puis réessayez.",
                               "No se ha podido enviar el mensaje: no hay conexión con nuestro servicio. "
                               "Comprueba la conexión a internet y vuelve a intentarlo.",
                               "Die Nachricht konnte nicht gesendet werden: Unser Dienst ist nicht erreichbar. "
                               "Bitte prüfen Sie die Internetverbindung und versuchen Sie es erneut.",
                               "Non è stato possibile inviare il messaggio: il nostro servizio non è raggiungibile. "
                               "Controlla la connessione a internet e riprova.",
                               "Nie udało się wysłać wiadomości: brak połączenia z naszą usługą. "
                               "Sprawdź połączenie z internetem i spróbuj ponownie."),
    "feedback.server_error": ("Our service could not accept the message just now. Please try again later.",
                              "Notre service n’a pas pu accepter le message pour le moment. "
                              "Veuillez réessayer plus tard.",
                              "Nuestro servicio no ha podido aceptar el mensaje en este momento. "
                              "Inténtalo de nuevo más tarde.",
                              "Unser Dienst konnte die Nachricht gerade nicht annehmen. "
                              "Bitte versuchen Sie es später noch einmal.",
                              "Il nostro servizio non ha potuto accettare il messaggio in questo momento. "
                              "Riprova più tardi.",
                              "Nasza usługa nie mogła teraz przyjąć wiadomości. Spróbuj ponownie później."),
    "feedback.timed_out": ("Our service took too long to answer. Please try again.",
                           "Notre service a mis trop de temps à répondre. Veuillez réessayer.",
                           "Nuestro servicio ha tardado demasiado en responder. Vuelve a intentarlo.",
                           "Unser Dienst hat zu lange für eine Antwort gebraucht. "
                           "Bitte versuchen Sie es erneut.",
                           "Il nostro servizio ha impiegato troppo tempo a rispondere. Riprova.",
                           "Nasza usługa zbyt długo nie odpowiadała. Spróbuj ponownie."),
    "about.title": ("About Fact Sprint", "À propos de Fact Sprint", "Acerca de Fact Sprint",
                    "Über Fact Sprint", "Informazioni su Fact Sprint", "O grze Fact Sprint"),
    "about.body": ("Fact Sprint helps children practise their maths facts: addition, times tables, "
                   "division, doubling, halving and number bonds, in short and cheerful rounds.",
                   f"Fact Sprint aide les enfants à s’entraîner au calcul{NBSP}: additions, tables de "
                   "multiplication, divisions, doubles, moitiés et compléments, en manches courtes et joyeuses.",
                   "Fact Sprint ayuda a los niños a practicar el cálculo: sumas, tablas de multiplicar, "
                   "divisiones, dobles, mitades y números amigos, en rondas cortas y alegres.",
                   "Fact Sprint hilft Kindern, das Rechnen zu üben: Plusaufgaben, das Einmaleins, "
                   "Geteiltaufgaben, Verdoppeln, Halbieren und Zahlzerlegungen, in kurzen, fröhlichen Runden.",
                   "Fact Sprint aiuta i bambini ad allenarsi con il calcolo: addizioni, tabelline, "
                   "divisioni, doppi, metà e amici dei numeri, in partite brevi e allegre.",
                   "Fact Sprint pomaga dzieciom ćwiczyć liczenie: dodawanie, tabliczkę mnożenia, "
                   "dzielenie, podwajanie, połowy i dopełnianie liczb, w krótkich i wesołych rundach."),
    "about.credits": ("Letters: Andika by SIL International, under the SIL Open Font License 1.1. "
                      "Made with SDL2, SDL2_ttf, SDL2_image, SDL2_mixer (zlib), librsvg, cairo (LGPL 2.1), libcurl (curl), nlohmann/json, fmt (MIT), CLI11 (BSD 3-clause).",
                      f"Police{NBSP}: Andika de SIL International, sous licence SIL Open Font License 1.1. "
                      "Réalisé avec SDL2, SDL2_ttf, SDL2_image, SDL2_mixer (zlib), librsvg, cairo (LGPL 2.1), libcurl (curl), nlohmann/json, fmt (MIT), CLI11 (BSD 3-clause).",
                      "Letra: Andika de SIL International, con la licencia SIL Open Font License 1.1. "
                      "Hecho con SDL2, SDL2_ttf, SDL2_image, SDL2_mixer (zlib), librsvg, cairo (LGPL 2.1), libcurl (curl), nlohmann/json, fmt (MIT), CLI11 (BSD 3-clause).",
                      "Schrift: Andika von SIL International, unter der SIL Open Font License 1.1. "
                      "Erstellt mit SDL2, SDL2_ttf, SDL2_image, SDL2_mixer (zlib), librsvg, cairo (LGPL 2.1), libcurl (curl), nlohmann/json, fmt (MIT), CLI11 (BSD 3-clause).",
                      "Carattere: Andika di SIL International, con licenza SIL Open Font License 1.1. "
                      "Realizzato con SDL2, SDL2_ttf, SDL2_image, SDL2_mixer (zlib), librsvg, cairo (LGPL 2.1), libcurl (curl), nlohmann/json, fmt (MIT), CLI11 (BSD 3-clause).",
                      "Czcionka: Andika od SIL International, na licencji SIL Open Font License 1.1. "
                      "Stworzono przy użyciu SDL2, SDL2_ttf, SDL2_image, SDL2_mixer (zlib), librsvg, cairo (LGPL 2.1), libcurl (curl), nlohmann/json, fmt (MIT), CLI11 (BSD 3-clause)."),
}
